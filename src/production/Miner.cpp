/*
 * Counts blows from the clip's key event and sends the miner home 2 s after the count reaches the
 * number drawn in WorkStart.
 */
#include "production/Miner.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "production/Miner_Stone.h"

void Miner::HearEvents(engine::Animator& clips) {
    clips.AddEventHandler(kKeyEvent, [this] { Animation_Key_Event(); });
}

void Miner::WorkStart() {
    WORK();
    randomMaxCount = engine::Random::Range(3, 8);
    if (!miner_Stone) return;
    Face(miner_Stone->transform()->position(), 0.2f, true, [this] {
        if (animator) animator->SetTrigger(kReady);
    });
}

void Miner::Animation_Key_Event() {
    ++currentCount;
    // Done before the count check, so the last blow squashes the rock too.
    if (miner_Stone) miner_Stone->Action_Scale();
    if (currentCount != randomMaxCount) return;
    if (animator) animator->SetBool(kAction, false);
    After(2, [this] { StartHome(); });
    currentCount = 0;
}
