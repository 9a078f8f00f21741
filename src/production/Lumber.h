#pragma once
// The woodcutter: chops its tree 3 to 7 times a bout; the last chop fells it.

#include "production/AI_Script.h"

class Lumber_Tree;

class Lumber : public AI_Script {
public:
    Lumber_Tree* lumber_Tree = nullptr;
    int currentCount = 0;    // chops so far in this bout
    int randomMaxCount = 0;  // chops this bout needs

    // A template set to WORK chops where it stands; IDLE walks out first.
    void Load_State() override;
    void WorkStart() override;
    // One chop.
    void Animation_Key_Event();

protected:
    void HearEvents(engine::Animator& clips) override;
};
