#pragma once
// The fisher: casts its hook, watches the float bob, pulls a fish in, and goes home 2 s after
// its clip's last event.

#include <memory>

#include "production/AI_Script.h"

class Fish_Water;

class Fish : public AI_Script {
public:
    Fish_Water* fish_Water = nullptr;
    engine::Transform* hook = nullptr;                // float and line end, shown only while fishing
    engine::Transform* fish_obj = nullptr;            // the catch, shown while it is pulled in
    engine::Transform* hook_EndPosition = nullptr;    // where the cast lands
    engine::Transform* hook_StartPosition = nullptr;  // the hook's rest at the rod
    engine::Transform* body = nullptr;                // what holds the hook during the pull
    engine::ParticleSystem* waterParticle = nullptr;
    engine::ParticleSystem* slpashWater = nullptr;
    std::shared_ptr<engine::Sequence> swipe;  // the bob, built on first use and kept

    // WORK fishes where it stands; IDLE walks out first.
    void Load_State() override;
    void WorkStart() override;
    void Throw();
    void Swipe();
    void Pull();
    void Reset_Hook();
    void Animation_Key_Event();

protected:
    void HearEvents(engine::Animator& clips) override;

private:
    engine::Routine PullIn();
};
