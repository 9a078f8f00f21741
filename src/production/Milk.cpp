/*
 * Turns the milker to its cow, passes on the trigger for the action and, on the clip's home event,
 * plays the cow's particles and leaves at once; StartHome runs even without a cow.
 */
#include "production/Milk.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "production/Milk_Cow.h"

void Milk::HearEvents(engine::Animator& clips) {
    clips.AddEventHandler(kHomeEvent, [this] { HomeActionkey(); });
}

void Milk::WorkStart() {
    WORK();
    if (!milk_Cow) return;
    Face(milk_Cow->transform()->position(), 0.5f, false, [this] {
        if (animator) animator->SetTrigger(kAction);
    });
}

void Milk::HomeActionkey() {
    if (milk_Cow && milk_Cow->cow_Particle) milk_Cow->cow_Particle->Play();
    StartHome();
}
