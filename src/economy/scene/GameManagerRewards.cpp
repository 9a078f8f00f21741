// The reward boxes: one random box at a time, and the reward flows every box pays through.

#include <array>
#include <vector>

#include "economy/LoadManager.h"
#include "economy/PublicManager.h"
#include "economy/scene/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/Get_Gold.h"
#include "progression/Get_Heart.h"
#include "progression/Get_Ticket.h"
#include "progression/RewardObject.h"
#include "ui/UIManager.h"

using DarazaZorude::Managers;

namespace {

// RandomRewardBox draws an index from 0 to 2 here, so each box is equally likely and adding a name
// lowers the odds of the others.
constexpr std::array<const char*, 3> kBoxes{Managers::goldBox, Managers::happinessBox, Managers::ticketBox};
constexpr int kRewardCoins = 5;
constexpr int kScatterMin = 150, kScatterMax = 300;  // max exclusive

// Sends a coin into its HUD icon over 0.5 s; back in its pool it credits its share.
void SendHome(HudCoin* coin, engine::RectTransform* icon) {
    engine::RectTransform* rect = coin->rect;
    // A coin without a rect can't be animated, so it skips the flight and returns to the pool at
    // once.
    if (!rect) {
        if (Managers::instance) Managers::instance->ReturnToPool(coin->gameObject);
        return;
    }
    // With no icon to match, the coin keeps its current size during the flight.
    const engine::Vector2 size = icon ? icon->sizeDelta() : coin->currentSize;
    auto flight = engine::Sequence::Create();
    flight->Append(engine::Tween::To([rect] { return rect->anchoredPosition(); },
                                     [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); },
                                     engine::Vector2{0, 0}, 0.5f));
    // Join runs the resize alongside the move, so both end after the same 0.5 s and the callback
    // comes after them.
    flight->Join(engine::Tween::To([rect] { return rect->sizeDelta(); },
                                   [rect](engine::Vector2 v) { rect->SetSizeDelta(v); }, size, 0.5f));
    // The pools are looked up again on landing, because they may have gone during the flight.
    flight->AppendCallback([object = coin->gameObject] {
        if (Managers::instance) Managers::instance->ReturnToPool(object);
    });
    // Ties the flight to the coin's life, since the tweens hold a bare rect pointer.
    flight->SetLink(coin->gameObject->LifeToken());
}

// Spawns count coins of the pool over the ground point under the screen centre, each given
// amount, lets them scatter, then sends them home one by one.
template <typename Coin, typename Value>
engine::Routine FlyReward(const char* pool, int count, Value amount, engine::RectTransform* icon) {
    std::vector<Coin*> coins;
    if (Managers* pools = Managers::instance) {
        const engine::Vector3 centre = PublicManager::ScreenCenterPosition();
        for (int n = 0; n < count; ++n) {
            auto* coin = pools->SpawnFromPool<Coin>(pool, centre);
            if (!coin) continue;
            coin->Get(centre, engine::Random::Range(kScatterMin, kScatterMax), amount);
            coins.push_back(coin);
        }
    }
    co_await PublicManager::wait_point_3;
    // The loop waits between launches, not for landings: each flight runs on its own once started.
    for (Coin* coin : coins) {
        SendHome(coin, icon);
        co_await PublicManager::insert_Delay;
    }
}

// Takes a pointer to member so that a missing UIManager gives nullptr before any icon is read.
engine::RectTransform* HudIcon(engine::RectTransform* UIManager::Resource_UI::*icon) {
    return UIManager::instance ? UIManager::instance->resource_UI.*icon : nullptr;
}

}  // namespace

void GameManager::RandomRewardBox() {
    const char* name = kBoxes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kBoxes.size())))];
    if (Managers* pools = Managers::instance)
        if (auto* box = pools->SpawnFromObject<RewardObject>(name, {0, 0, 0}, engine::Quaternion::identity()))
            box->Spawn();
    // Runs even when no box could be spawned.
    RunStep(StartupStep::RewardBox);
}

// The flows capture this manager, so UnhookRewardFlows must clear them before it goes. Quest
// rewards pay through them too.
void GameManager::HookRewardFlows() {
    RewardObject::flows.gold = [this](const std::string& gold) {
        // Parsed before any coin is spawned, so unreadable text costs nothing but a log line.
        const auto amount = Amount::TryParse(gold);
        if (!amount) {
            engine::LogError("GameManager: the gold reward \"" + gold + "\" is no amount; nothing is paid");
            return;
        }
        StartCoroutine(FlyReward<Get_Gold>(Managers::pool_Gold, kRewardCoins, *amount,
                                           HudIcon(&UIManager::Resource_UI::gold_Icon)));
    };
    RewardObject::flows.happiness = [this](int happiness) {
        StartCoroutine(FlyReward<Get_Heart>(Managers::pool_Heart, kRewardCoins, happiness,
                                            HudIcon(&UIManager::Resource_UI::happiness_Icon)));
    };
    RewardObject::flows.ticket = [this](int ticket) {
        // The ticket count is also the coin count: 3 tickets send 3 coins, each handed the total
        // 3, and 0 sends none.
        StartCoroutine(FlyReward<Get_Ticket>(Managers::pool_Ticket, ticket, ticket,
                                             HudIcon(&UIManager::Resource_UI::ticket_Icon)));
    };
}

void GameManager::UnhookRewardFlows() {
    // Empties all three flows; the quest rewards test a flow before calling it, so a later one
    // pays nothing.
    RewardObject::flows = {};
}
