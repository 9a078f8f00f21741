/*
 * Exercises the effects that show a gain and pay it. Coins from the gold, heart and ticket pools
 * fly to an icon on the HUD and pay when they are handed back to their pool, so these tests send
 * them, let time run and then return them. The world labels need no such help: once Get is called
 * they pay in steps and put themselves away as frames tick. Nearly all checks compare the player's
 * balance with a value read earlier in the same test, so the starting balance does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "economy/BigIntegerManager.h"
#include "economy/Managers.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/NumberFormat.h"
#include "progression/Get_Gold.h"
#include "progression/Get_Happiness.h"
#include "progression/Get_Heart.h"
#include "progression/Get_SpriteGold.h"
#include "progression/Get_Ticket.h"
#include "progression/World_Gold.h"
#include "support/GameTest.h"

namespace {

using DarazaZorude::Managers;
using engine::GameObject;
using engine::Vector3;

// What a label looks like at a few moments of its show, relative to where it started.
struct LabelFrame {
    // The defaulted comparison is exact on all four floats, so two shows count as equal only if
    // they move identically. The rise is stored relative to the start height for that reason.
    float scale, textScale, rise, alpha;
    bool operator==(const LabelFrame&) const = default;
};

// The game's own pools, from the templates and assets/pools.json, as the game scene has them.
class FlyInTest : public GameTest {
protected:
    // A fatal failure in here makes gtest skip the test body, so the tests can use managers
    // without a null check of their own.
    void SetUp() override {
        Start();
        managers = Managers::instance;
        ASSERT_NE(managers, nullptr);
    }

    // Sends a gain as the callers do: every coin spawned and scattered, then, once they have
    // landed on the icon, each one given back to its pool.
    template <typename Coin, typename Value>
    std::vector<Coin*> SendCoins(const char* pool, int count, Value amount) {
        // The whole amount goes to every coin; it is not divided here. Each coin works out its own
        // share, so five gold coins given 12 pay 2 apiece. If the pool yields nothing, the coins
        // sent so far come back at once, without the wait for their flight.
        std::vector<Coin*> coins;
        for (int i = 0; i < count; ++i) {
            Coin* coin = managers->SpawnFromPool<Coin>(pool, Vector3::zero());
            EXPECT_NE(coin, nullptr);
            if (!coin) return coins;
            coin->Get(Vector3{2, 0, 3}, 150, amount);
            coins.push_back(coin);
        }
        // Long enough for the coins to have joined the icon: the scatter test below finds a coin
        // still under the pool parent after 0.2 s and under the icon four frames later.
        Seconds(0.3f);
        return coins;
    }
    // Stands in for the arrival. Returning the object to the pool is what credits the player, so a
    // test can check the balance before and after this call.
    template <typename Coin>
    void Land(const std::vector<Coin*>& coins) {
        for (Coin* coin : coins) managers->ReturnToPool(coin->gameObject);
    }

    // Shows the label and samples it every quarter second.
    template <typename Label, typename... Args>
    std::vector<LabelFrame> Watch(Label* label, Args... args) {
        // Read before Get, which starts the movement the rise is measured against.
        float startY = label->transform()->position().y;
        label->Get(args...);
        std::vector<LabelFrame> frames;
        // Samples fall at 0, 0.25, 0.5 and 0.75 s, the first before any frame has run. The frames
        // after the last sample bring the label to one second when this returns.
        for (int i = 0; i < 4; ++i) {
            frames.push_back({label->transform()->localScale().x,
                              label->goldText->transform()->localScale().x,
                              label->transform()->position().y - startY, label->goldText->color.a});
            Frames(15);
        }
        return frames;
    }

    Managers* managers = nullptr;
};

// No frame runs between spawning a particle system and counting its particles, so a system has to
// emit as soon as it is spawned. The null check there is fatal because the pointer is used on the
// next line.
TEST_F(FlyInTest, TheConfiguredPoolsHandOutEveryEffectAndParticle) {
    EXPECT_NE(managers->SpawnFromPool<Get_Gold>(Managers::pool_Gold, {}), nullptr);
    EXPECT_NE(managers->SpawnFromPool<Get_Heart>(Managers::pool_Heart, {}), nullptr);
    EXPECT_NE(managers->SpawnFromPool<Get_Ticket>(Managers::pool_Ticket, {}), nullptr);
    EXPECT_NE(managers->SpawnFromPool<Get_SpriteGold>(Managers::pool_Sprite_Gold, {}), nullptr);
    EXPECT_NE(managers->SpawnFromPool<World_Gold>(Managers::pool_World_Gold, {}), nullptr);
    EXPECT_NE(managers->SpawnFromPool<Get_Happiness>(Managers::pool_Happiness, {}), nullptr);
    for (const char* name : {Managers::particle_Circle, Managers::particle_Happiness, Managers::particle_Show,
                             Managers::particle_Upgrade, Managers::particle_Create}) {
        engine::ParticleSystem* system = managers->SpawnParticle(name, {});
        ASSERT_NE(system, nullptr) << name;
        EXPECT_GT(system->particleCount(), 0) << name;
    }
}

// Each coin pays the yield divided by five, rounded down, and the remainder is lost: 12 gives 5 x
// 2 = 10, 4 gives 5 x 0 = 0, and 1000 gives 5 x 200 = 1000. The balance carries over from case to
// case, so it is read afresh in each.
TEST_F(FlyInTest, FiveGoldCoinsPayFiveFifthsOfTheYieldWhenTheyLand) {
    // yield, paid
    const std::tuple<int, int> cases[] = {{12, 10}, {4, 0}, {1000, 1000}};
    for (auto [yield, paid] : cases) {
        Amount before = Player().current_Gold;
        auto coins = SendCoins<Get_Gold>(Managers::pool_Gold, 5, Amount(yield));
        EXPECT_EQ(Player().current_Gold, before) << "nothing is paid before the coins land";
        Land(coins);
        EXPECT_EQ(Player().current_Gold, before + Amount(paid)) << yield;
        EXPECT_EQ(hud->resource_UI.current_Gold->text, BigIntegerManager::GetUnit(Player().current_Gold));
        // The coins live on in their pool after landing, so they can still be read here. They must
        // be back at their normal size, or the next gain would start with coins of the wrong size.
        for (Get_Gold* coin : coins) EXPECT_EQ(coin->rect->sizeDelta(), coin->currentSize);
    }
}

// The start is read straight after Get, before a frame can scatter the coin. Twelve frames later
// it still hangs under the pool parent, and by sixteen it has moved under the icon without jumping
// there.
TEST_F(FlyInTest, ACoinScattersFromOverItsWorldPointAndJoinsTheIconWhereItIs) {
    auto* coin = managers->SpawnFromPool<Get_Gold>(Managers::pool_Gold, {});
    ASSERT_NE(coin, nullptr);
    coin->Get(Vector3{2, 0, 3}, 120, Amount(5));
    const engine::Vector2 start = coin->rect->anchoredPosition();
    Seconds(0.2f);
    EXPECT_EQ(coin->transform()->parent(), hud->resource_UI.poolParent);
    Frames(4);
    EXPECT_EQ(coin->transform()->parent(), hud->resource_UI.gold_Icon);
    // Joined in place: its screen point is the scattered one, at most 120 units from the start.
    Vector3 onScreen = coin->transform()->position();
    // The start was noted in the pool parent's coordinates, while the coin now has another parent,
    // so both points are compared in world space. The 120 canvas units are scaled by the canvas
    // for the same reason.
    Vector3 startOnScreen = hud->resource_UI.poolParent->TransformPoint({start.x, start.y, 0});
    EXPECT_LE(Vector3::Distance(onScreen, startOnScreen), 120 * hud->mainCanvas->lossyScale().x + 0.01f);
}

// Each heart pays 119 / 5 = 23 and the remainder of 4 is dropped, so five of them pay 115.
TEST_F(FlyInTest, HeartsOfAHappinessRewardOf119Pay115) {
    int before = Player().current_happiness;
    auto hearts = SendCoins<Get_Heart>(Managers::pool_Heart, 5, 119);
    for (Get_Heart* heart : hearts) EXPECT_EQ(heart->transform()->parent(), hud->resource_UI.happiness_Icon);
    Land(hearts);
    EXPECT_EQ(Player().current_happiness, before + 115);
    // The balance is right at once, but the text gets another 0.6 s to reach the new total before
    // it is compared.
    Seconds(0.6f);
    EXPECT_EQ(hud->resource_UI.current_Happiness->text,
              engine::FormatN0(static_cast<long long>(before + 115)));
}

// Both coins are given the amount 2, yet each pays a single ticket. If each paid the full amount,
// the player would end up with 4.
TEST_F(FlyInTest, ATicketRewardOfTwoSendsTwoCoinsAndPaysTwo) {
    int before = Player().ticket;
    auto tickets = SendCoins<Get_Ticket>(Managers::pool_Ticket, 2, 2);
    EXPECT_EQ(Player().ticket, before);
    Land(tickets);
    EXPECT_EQ(Player().ticket, before + 2);
}

// By now the coin is a child of the icon, so switching the icon off and on disables and enables
// the coin too. Its share is 50 / 5 = 10; paying on the hide and again on the return would give
// 20.
TEST_F(FlyInTest, ACoinHiddenWithItsIconOnTheWayPaysOnce) {
    auto coins = SendCoins<Get_Gold>(Managers::pool_Gold, 1, Amount(50));
    Amount before = Player().current_Gold;
    GameObject* icon = hud->resource_UI.gold_Icon->gameObject;
    icon->SetActive(false);
    icon->SetActive(true);
    Land(coins);
    EXPECT_EQ(Player().current_Gold, before + Amount(10));
}

// Destroying a coin is not the same as returning it, so its share of 10 must not arrive. One frame
// runs first, so that whatever the destruction sets off has happened before the balance is read.
TEST_F(FlyInTest, ACoinStillInFlightWhenItsObjectGoesIsNotPaid) {
    auto coins = SendCoins<Get_Gold>(Managers::pool_Gold, 1, Amount(50));
    Amount before = Player().current_Gold;
    GameObject::Destroy(coins[0]->gameObject);
    Frames(1);
    EXPECT_EQ(Player().current_Gold, before);
}

// Three frames is well before the coin would join the icon, and the half second that follows is
// well past that moment. A join left pending would pull the pooled coin under the icon.
TEST_F(FlyInTest, ACoinGivenBackBeforeItLandedDoesNotJoinTheIconFromItsPool) {
    auto* coin = managers->SpawnFromPool<Get_Gold>(Managers::pool_Gold, {});
    coin->Get(Vector3{2, 0, 3}, 100, Amount(5));
    Frames(3);
    managers->ReturnToPool(coin->gameObject);
    Seconds(0.5f);
    EXPECT_EQ(coin->transform()->parent(), hud->resource_UI.poolParent);
}

// Each step credits 12 / 5 = 2. The waits add up to checks at 1.01, 1.06, 1.11, 1.16 and 1.21 s,
// each just after a credit is due, and the label must be gone by 1.26 s.
TEST_F(FlyInTest, AGoldLabelCreditsInFiveStepsFromOneSecondOnAndGoesBackAtOneAndAQuarter) {
    GameObject* house = GameObject::Create("House Canvas Point");
    house->transform()->SetPosition({4, 3, 4});
    auto* label = managers->SpawnFromPool<Get_SpriteGold>(Managers::pool_Sprite_Gold, {4, 3, 4});
    ASSERT_NE(label, nullptr);
    Amount before = Player().current_Gold;
    label->Get(Amount(12), house->transform());
    EXPECT_EQ(label->transform()->parent(), house->transform());
    EXPECT_EQ(label->goldText->text, "12");

    Seconds(0.98f);
    EXPECT_EQ(Player().current_Gold, before);
    // credits due by then
    const std::tuple<float, int> steps[] = {{0.03f, 2}, {0.05f, 4}, {0.05f, 6}, {0.05f, 8}, {0.05f, 10}};
    for (auto [seconds, paid] : steps) {
        Seconds(seconds);
        EXPECT_EQ(Player().current_Gold, before + Amount(paid));
    }
    EXPECT_TRUE(label->gameObject->activeSelf());
    Seconds(0.05f);
    EXPECT_FALSE(label->gameObject->activeSelf());
    EXPECT_EQ(label->transform()->parent(), hud->resource_UI.poolParent);
    // A label going back has to undo its whole show, meaning parent, scales and colours, since the
    // next user gets the same object.
    EXPECT_EQ(label->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(label->goldText->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(label->sprite->color, label->currentColor);
    EXPECT_EQ(label->goldText->color, label->currentColor);
    EXPECT_EQ(Player().current_Gold, before + Amount(10));
}

// A fifth of 4 rounds down to 0, so no step pays anything, yet the label still plays its show and
// puts itself away. The null transform leaves it without a parent to follow.
TEST_F(FlyInTest, AGoldLabelOfFourPaysNothing) {
    auto* label = managers->SpawnFromPool<World_Gold>(Managers::pool_World_Gold, {0, 2, 0});
    Amount before = Player().current_Gold;
    label->Get(Amount(4), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(Player().current_Gold, before);
    EXPECT_FALSE(label->gameObject->activeSelf());
}

// Angles read back between 0 and 360, so a turn of -225 shows as 135. The label starts at height 2
// and must stand at 2 + 15 = 17 after one second, when the fade has reached its target alpha as
// well.
TEST_F(FlyInTest, AWorldGoldLabelPopsToFourFifthsRisesFifteenAndFades) {
    auto* label = managers->SpawnFromPool<World_Gold>(Managers::pool_World_Gold, {0, 2, 0});
    label->Get(Amount(100), nullptr);
    EXPECT_EQ(label->transform()->parent(), nullptr);
    EXPECT_NEAR(label->transform()->eulerAngles().x, 45, 1e-3f);
    EXPECT_NEAR(label->transform()->eulerAngles().y, 135, 1e-3f);  // -225
    Seconds(0.25f);
    EXPECT_NEAR(label->transform()->localScale().x, 0.8f, 1e-4f);
    EXPECT_NEAR(label->goldText->transform()->localScale().x, 0.8f, 1e-4f);
    Seconds(0.75f);
    EXPECT_NEAR(label->transform()->position().y, 17, 1e-3f);
    EXPECT_NEAR(label->sprite->color.a, label->alpha.a, 1e-4f);
    EXPECT_NEAR(label->goldText->color.a, label->alpha.a, 1e-4f);
}

TEST_F(FlyInTest, APooledLabelUsedAgainShowsExactlyLikeTheFirstTime) {
    auto* first = managers->SpawnFromPool<Get_Happiness>(Managers::pool_Happiness, {1, 2, 1});
    auto firstShow = Watch(first, 10);
    Seconds(2.5f);
    ASSERT_FALSE(first->gameObject->activeSelf());
    // Take every free label until the used one comes out again.
    Get_Happiness* again = nullptr;
    // Labels taken here are not given back, so the pool has to work its way round to the used one.
    while (again != first)
        again = managers->SpawnFromPool<Get_Happiness>(Managers::pool_Happiness, {1, 2, 1});
    auto secondShow = Watch(again, 10);
    EXPECT_EQ(firstShow, secondShow);
    // These two checks make sure the label really popped up and faded; two shows that never moved
    // would also compare equal.
    EXPECT_EQ(secondShow.front().scale, 0);
    EXPECT_LT(secondShow.back().alpha, secondShow.front().alpha);
}

// The first label credits from 1.0 to 2.0 s and the second from 1.3 to 2.3 s, so their credits
// overlap and the extra 7 lands in between. The sum of 32 comes out only if each step adds to the
// current balance instead of writing back a total worked out at the start.
TEST_F(FlyInTest, TwoHappinessLabelsAndAnotherGainInTheSameSecondsAreAllKept) {
    GameObject* villager = GameObject::Create("Villager");
    int before = Player().current_happiness;
    auto* first = managers->SpawnFromPool<Get_Happiness>(Managers::pool_Happiness, {0, 3, 0});
    first->transform()->SetParent(villager->transform());
    first->Get(10);
    // Get takes the label off the villager, so it no longer depends on that object.
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_EQ(first->goldText->text, "10");
    Seconds(0.3f);
    auto* second = managers->SpawnFromPool<Get_Happiness>(Managers::pool_Happiness, {2, 3, 0});
    second->Get(15);
    Seconds(1.0f);  // first credits from 1.0 s, second from 1.3 s
    int midway = Player().current_happiness - before;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 25);
    Player().Add_Happiness(7);  // a minion bought or a heart landing meanwhile
    Seconds(1.5f);
    EXPECT_EQ(Player().current_happiness, before + 25 + 7);
    EXPECT_EQ(hud->resource_UI.current_Happiness->text,
              engine::FormatN0(static_cast<long long>(before + 25 + 7)));
    EXPECT_FALSE(first->gameObject->activeSelf());
    EXPECT_FALSE(second->gameObject->activeSelf());
}

// The first second passes without a credit being sampled, then every frame is. Index 29 is the
// 30th frame, half a second in, where about 10 of the 20 should be paid; at the 56th frame the
// last step must still be due. The sorted check rules out any drop on the way.
TEST_F(FlyInTest, AHappinessLabelRaisesHappinessInWholeStepsOverOneSecond) {
    auto* label = managers->SpawnFromPool<Get_Happiness>(Managers::pool_Happiness, {0, 3, 0});
    int before = Player().current_happiness;
    label->Get(20);
    Seconds(1.0f);
    std::vector<int> added;
    for (int i = 0; i < 62; ++i) {
        Frames(1);
        added.push_back(Player().current_happiness - before);
    }
    EXPECT_TRUE(std::is_sorted(added.begin(), added.end()));
    EXPECT_NEAR(added[29], 10, 1);  // halfway through the second
    EXPECT_LT(added[55], 20);
    EXPECT_EQ(added.back(), 20);
}

}  // namespace
