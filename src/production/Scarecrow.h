#pragma once
// The farmer, a hopping scarecrow: it moves only between the take-off and the landing of its
// hop clip, sows its field, and harvests it one farming clip later.

#include "production/AI_Script.h"

class Farmer_Field;

class Scarecrow : public AI_Script {
public:
    engine::ParticleSystem* endJumpParticle = nullptr;  // the landing puff
    engine::ParticleSystem* jumpParticle = nullptr;     // the take-off puff
    Farmer_Field* farmer_Field = nullptr;
    int count = 0;  // which half of the field work comes next: 0 sow, 1 harvest

    void WorkStart() override;
    void WheatEffect();
    void JumpStart();
    void JumpEnd();
    void JumpParticle();

protected:
    void HearEvents(engine::Animator& clips) override;
};
