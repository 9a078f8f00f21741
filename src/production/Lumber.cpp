/*
 * Counts chops from the clip's key event against a number drawn in WorkStart, shaking the tree
 * until the count is reached and then felling it and heading home.
 */
#include "production/Lumber.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "production/Lumber_Tree.h"

void Lumber::HearEvents(engine::Animator& clips) {
    clips.AddEventHandler(kKeyEvent, [this] { Animation_Key_Event(); });
}

void Lumber::Load_State() {
    if (state == State::WORK)
        WorkStart();
    else
        StartIdle();
}

void Lumber::WorkStart() {
    WORK();
    randomMaxCount = engine::Random::Range(3, 8);
    if (!lumber_Tree) return;
    Face(lumber_Tree->transform()->position(), 0.2f, true, [this] {
        if (animator) animator->SetTrigger(kReady);
    });
}

void Lumber::Animation_Key_Event() {
    ++currentCount;
    if (!lumber_Tree) return;
    // With randomMaxCount 3, chops 1 and 2 shake the tree here; chop 3 passes by, as
    // Action_Complete does the shake itself.
    if (currentCount != randomMaxCount) {
        lumber_Tree->Active_Rotate();
        return;
    }
    if (animator) animator->SetBool(kAction, false);
    lumber_Tree->Action_Complete();
    After(2, [this] { StartHome(); });
    currentCount = 0;
}
