/*
 * Answers the animator's clip events. The hop's start and end release and stop the agent, and
 * WheatEffect alternates on count: the first call sows and fires the action trigger after a delay,
 * the second grows the field and starts the way home.
 */
#include "production/Scarecrow.h"

#include "engine/Animator.h"
#include "engine/NavMeshAgent.h"
#include "engine/ParticleSystem.h"
#include "production/Farmer_Field.h"

void Scarecrow::HearEvents(engine::Animator& clips) {
    clips.AddEventHandler("WheatEffect", [this] { WheatEffect(); });
    clips.AddEventHandler("JumpStart", [this] { JumpStart(); });
    clips.AddEventHandler("JumpEnd", [this] { JumpEnd(); });
    clips.AddEventHandler("JumpParticle", [this] { JumpParticle(); });
}

void Scarecrow::WorkStart() {
    WORK();
}

void Scarecrow::WheatEffect() {
    if (count == 0) {
        if (farmer_Field) farmer_Field->Sprout();
        count = 1;
        After(1, [this] {
            if (animator) animator->SetTrigger(kAction);
        });
    } else {
        if (farmer_Field) farmer_Field->Grow();
        // Back to 0, so the first farming event of the next round sows again.
        count = 0;
        After(1, [this] { StartHome(); });
    }
}

void Scarecrow::JumpStart() {
    if (agent) agent->SetStopped(false);
}

void Scarecrow::JumpEnd() {
    if (endJumpParticle) endJumpParticle->Play();
    if (agent) agent->SetStopped(true);
}

void Scarecrow::JumpParticle() {
    if (jumpParticle) jumpParticle->Play();
}
