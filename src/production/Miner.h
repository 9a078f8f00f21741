#pragma once
// The miner: strikes its rock 3 to 7 times a bout, and every blow squashes it.

#include "production/AI_Script.h"

class Miner_Stone;

class Miner : public AI_Script {
public:
    Miner_Stone* miner_Stone = nullptr;
    int currentCount = 0;
    int randomMaxCount = 0;

    void WorkStart() override;
    // One blow.
    void Animation_Key_Event();

protected:
    void HearEvents(engine::Animator& clips) override;
};
