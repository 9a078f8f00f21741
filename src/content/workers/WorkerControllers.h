#pragma once
// The minions' animator controllers: their parameters ("Move", "Action", "Ready"), their clips
// as data (curves bound to the limbs, key events at the frames the work lands) and the state
// machine between them. One shared controller a kind.
//
// Curves drive these properties, which a template binds to its parts: "body.y" (the torso's
// height above the hip: a bob or a crouch), "body.rx" (a lean), "armL", "armR", "legL", "legR"
// (the swing of each limb about x, degrees); the scarecrow adds "hop" (its height off the
// ground) and "spin" (its turn about y).

#include <memory>

#include "engine/Animator.h"

namespace content::workers {

std::shared_ptr<const engine::AnimatorController> LumberController();
std::shared_ptr<const engine::AnimatorController> MinerController();
std::shared_ptr<const engine::AnimatorController> FisherController();
std::shared_ptr<const engine::AnimatorController> MilkerController();
std::shared_ptr<const engine::AnimatorController> ScarecrowController();

// Clip lengths and key times the templates and the tests rely on.
constexpr float kChopLength = 0.9f;
constexpr float kChopHit = 0.6f;
constexpr float kFishingLength = 10;
constexpr float kMilkingLength = 3;
constexpr float kHopLength = 0.7f;

}  // namespace content::workers
