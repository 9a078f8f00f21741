#pragma once
// A reward box floating in the sea: gold, happiness or tickets. It rises from the deep, then
// sways and bobs until it is tapped. A tap offers the reward in the box's popup and gives the
// box back to its pool (the pools bring the next box 20 s later); confirming the popup plays a
// rewarded ad, and only the ad's reward pays, through the game manager's reward flows.
//
// The template binds onClickAction to one of the OnClick operations and rewardAction to the
// matching Reward operation, and sets downRot and upRot.

#include <memory>
#include <string>

#include "economy/Managers.h"
#include "editing/TapTarget.h"
#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Math.h"
#include "progression/RewardFlows.h"

namespace engine {
class Sequence;
class Tweener;
}  // namespace engine

class RewardPop;

class RewardObject : public engine::Component, public DarazaZorude::PooledRewardBox, public TapTarget {
public:
    static constexpr float kDeepHeight = -70;   // where the rise starts
    static constexpr float kFloatHeight = -10;  // the top of the bob
    static constexpr float kLowHeight = -12;    // the bottom of the bob
    static constexpr float kRiseTime = 5;
    static constexpr float kDownTime = 3, kUpTime = 6, kBackTime = 3;  // one sway
    static constexpr float kBobTime = 2;                               // each half of a bob
    // A gold box offers this many seconds of income, drawn from the range (max exclusive).
    static constexpr int kGoldSecondsMin = 5, kGoldSecondsMax = 11;
    static constexpr int kHappinessMin = 50, kHappinessMax = 120;
    static constexpr int kTicketMin = 1, kTicketMax = 3;

    // The game manager's flows, which every box pays through.
    static inline RewardFlows flows;
    // The box swaying and bobbing now, if any (at most one is out): found without a search.
    static inline RewardObject* afloat = nullptr;

    engine::Action<> rewardAction;
    engine::Action<> onClickAction;
    engine::Vector3 spawnPosition;  // where the template put the box; x and z say where it rises
    std::shared_ptr<engine::Sequence> rotTween;
    std::shared_ptr<engine::Sequence> posTween;
    engine::Vector3 downRot;
    engine::Vector3 upRot;
    std::string reward = "0";

    void Awake() override { spawnPosition = transform()->position(); }
    // Hidden: both loops (and a rise under way) stop and are dropped.
    void OnDisable() override;
    void OnDestroy() override;

    // The rise from the deep; Action when it lands.
    void Spawn();
    // Sway and bob, started anew on every rise.
    void Action();

    // TapTarget: what a play-mode tap does.
    TapOrder Order() const override { return TapOrder::RewardBox; }
    void OnTapped() override;

    void OnClickGold();
    void OnClickHappiness();
    void OnClickTicket();
    // The popup's enter button: no timed interstitial in the way, the popup closes, the ad plays.
    void AddListener();

    void GoldReward();
    void HappinessReward();
    void TicketReward();

private:
    void Offer(const char* popup, const std::string& shown);
    static int RewardInt(const std::string& text);
    static void PlayRewardSound();

    std::shared_ptr<engine::Tweener> rise;
};
