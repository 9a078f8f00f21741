// The production house on the real scene: the fill cycle, tap and automatic collection, the
// upgrade, the info text and the level stage shown at load.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "economy/Managers.h"
#include "engine/ui/Text.h"
#include "production/House_Effect.h"
#include "support/GameTest.h"

namespace {

constexpr int kCoinLanding = 75;  // frames from a tap to the fifth coin's landing (1.25 s)

class BuilderTest : public GameTest {
protected:
    // Free coins in the gold pool: five go out with every tap collect.
    std::size_t FreeCoins() {
        return DarazaZorude::Managers::instance->poolDictionary[DarazaZorude::Managers::pool_Gold].size();
    }
};

// ---- tap collect ----

struct TapCase {
    const char* yield;
    int paid;
    friend std::ostream& operator<<(std::ostream& out, const TapCase& c) {
        return out << "yield " << c.yield;
    }
};

class TapCollectTest : public BuilderTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCollectTest, FullBarPaysFiveFifthsWhenTheCoinsLand) {
    Own(1);
    Map().gold[0] = GetParam().yield;
    Start();
    ASSERT_TRUE(UntilFull(0));
    Gold() = 0;
    const std::size_t free = FreeCoins();

    House(0)->Button_Resource_Get();
    EXPECT_EQ(Fill(0), 0.f);
    Frames(20);  // coins are out from 0.25 s
    EXPECT_EQ(FreeCoins(), free - 5);
    Frames(40);  // 1.0 s: still flying, nothing credited
    EXPECT_EQ(Gold(), Amount(0));
    Frames(kCoinLanding - 60);
    EXPECT_EQ(Gold(), Amount(GetParam().paid));
    EXPECT_EQ(FreeCoins(), free);
    Seconds(1);
    EXPECT_EQ(Gold(), Amount(GetParam().paid)) << "paid once only";
}

INSTANTIATE_TEST_SUITE_P(Yields, TapCollectTest,
                         ::testing::Values(TapCase{"20", 20}, TapCase{"23", 20}, TapCase{"7", 5},
                                           TapCase{"4", 0}));

TEST_F(BuilderTest, TapBelowFullDoesNothing) {
    Own(1);
    Start();
    const std::size_t free = FreeCoins();
    House(0)->resource_Sequence->Kill();
    House(0)->oBJ.time_Fill->SetFillAmount(0.999f);
    House(0)->Button_Resource_Get();
    Seconds(2);
    EXPECT_FLOAT_EQ(Fill(0), 0.999f);
    EXPECT_EQ(FreeCoins(), free);
    EXPECT_EQ(Gold(), Amount(0));

    House(0)->oBJ.time_Fill->SetFillAmount(1);
    House(0)->Button_Resource_Get();
    Frames(kCoinLanding);
    EXPECT_EQ(Gold(), Amount(20));
}

TEST_F(BuilderTest, BarRestartsHalfASecondAfterATap) {
    Own(1);
    Start();
    ASSERT_TRUE(UntilFull(0));
    House(0)->Button_Resource_Get();
    Frames(29);
    EXPECT_EQ(Fill(0), 0.f);
    Frames(2);
    EXPECT_GT(Fill(0), 0.f);
    // The fill bar pulses to 1.2 and back while the coins go out.
    EXPECT_FLOAT_EQ(House(0)->oBJ.time_Fill->transform()->localScale().x, 1.f);
}

// ---- the cycle ----

TEST_F(BuilderTest, BarFillsLinearlyAndWaitsFullForATap) {
    Own(1);
    Start();
    // The first frame ran 1/60 s of the 5 s cycle.
    Seconds(2.5f - 1.f / 60.f);
    EXPECT_NEAR(Fill(0), 0.5f, 0.005f);
    Seconds(2.6f);
    EXPECT_EQ(Fill(0), 1.f);
    Seconds(20);
    EXPECT_EQ(Fill(0), 1.f);
    EXPECT_EQ(Gold(), Amount(0));
}

TEST_F(BuilderTest, NewMinionShortensOnlyTheFollowingCycles) {
    Own(1);
    Map().automatic[0] = true;
    Start();
    Seconds(2);
    Map().AddMinion(0);  // 5 s -> 4 s
    EXPECT_FLOAT_EQ(House(0)->info.time, 4.f);
    Seconds(2.9f);  // 4.9 s: the running cycle still takes 5 s
    EXPECT_GT(Fill(0), 0.9f);
    Seconds(0.2f);  // 5.1 s: collected, the next cycle takes 4 s
    EXPECT_LT(Fill(0), 0.1f);
    Seconds(2);
    EXPECT_NEAR(Fill(0), 2.1f / 4.f, 0.02f);
}

// ---- automatic collect ----

TEST_F(BuilderTest, AutomaticHouseCollectsEveryCycleAndIgnoresTaps) {
    Own(1);
    Map().automatic[0] = true;
    Start();
    EXPECT_TRUE(House(0)->oBJ.autoResource);
    const std::size_t free = FreeCoins();
    // Cycles end at 5 and 10 s; each label credits its five fifths by 1.7 s after.
    for (int f = 0; f < 12 * 60; ++f) {
        House(0)->Button_Resource_Get();
        Frames(1);
        EXPECT_LT(Fill(0), 1.f);
    }
    EXPECT_EQ(FreeCoins(), free);
    EXPECT_EQ(Gold(), Amount(40));
}

TEST_F(BuilderTest, SwitchingToAutomaticOnAFullBarCollectsItByTheTapPath) {
    Own(1);
    Start();
    ASSERT_TRUE(UntilFull(0));
    const std::size_t free = FreeCoins();

    // A villager's cost reduction makes the island automatic through the map record.
    Map().GetCharacterCostDiminish(0, Amount(0), 20);
    EXPECT_TRUE(Map().automatic[0]);
    EXPECT_EQ(Fill(0), 0.f);
    Frames(20);
    EXPECT_EQ(FreeCoins(), free - 5);
    Frames(kCoinLanding - 20);
    EXPECT_EQ(Gold(), Amount(20));
    // The bar restarted at 0.5 s and is collected automatically at 5.5 s, without a tap.
    Seconds(6.25f);
    EXPECT_EQ(Gold(), Amount(40));
    EXPECT_EQ(FreeCoins(), free);
}

TEST_F(BuilderTest, SwitchingToAutomaticWhileFillingCollectsAtTheCycleEnd) {
    Own(1);
    Start();
    Seconds(2);
    House(0)->info.autoUpgradeEvent.Invoke();
    EXPECT_TRUE(House(0)->oBJ.autoResource);
    EXPECT_TRUE(Map().automatic[0]);
    Seconds(2.9f);  // 4.9 s
    EXPECT_EQ(Gold(), Amount(0));
    Seconds(2);  // the cycle ended at 5 s; its label paid by 6.7 s
    EXPECT_EQ(Gold(), Amount(20));
}

// ---- upgrade ----

TEST_F(BuilderTest, UpgradeWithExactlyTheCostLeavesNoGold) {
    Own(1);
    int quests = -1;
    Start();
    Records().events.islandEvent.Add([&](int type) { quests = type; });
    Gold() = 100;
    House(0)->info.upgradeEvent.Invoke();
    EXPECT_EQ(Gold(), Amount(0));
    EXPECT_EQ(Map().level[0], 2);
    EXPECT_EQ(House(0)->info.level, 2);
    EXPECT_EQ(House(0)->info.gold, Amount(22));      // + 20 / BALANCE 10
    EXPECT_EQ(House(0)->info.upgrade, Amount(114));  // + 100 / 7
    EXPECT_EQ(House(0)->info.goldText->text, "22");
    EXPECT_NE(House(0)->info.name.find(" +22</size>"), std::string::npos);
    EXPECT_EQ(panel->builder_Cost, Amount(114));
    EXPECT_EQ(panel->builder_Level->text, "Lv.2");
    EXPECT_EQ(quests, 0);
}

TEST_F(BuilderTest, UnaffordableUpgradeChangesNothing) {
    Own(2);
    int quests = 0;
    Start();
    Records().events.islandEvent.Add([&](int) { ++quests; });
    Gold() = 2999;
    House(1)->Upgrade();
    Frames(30);
    EXPECT_EQ(Gold(), Amount(2999));
    EXPECT_EQ(Map().level[1], 1);
    EXPECT_EQ(House(1)->info.upgrade, Amount(3000));
    EXPECT_EQ(quests, 0);
}

// ---- texts and level ----

TEST_F(BuilderTest, InfoTextIsMainThenYieldThenIslandInfo) {
    Own(2);
    Start();
    EXPECT_EQ(House(0)->info.name,
              "Woodcutter's Hut\n\n<color=#6DbCFC><size=34> +20</size></color>\n"
              "<color=#7a7a7a><size=24>Timber income</size></color>");
    EXPECT_EQ(House(1)->info.name,
              "Stone Quarry\n\n<color=#6DbCFC><size=34> +400</size></color>\n"
              "<color=#7a7a7a><size=24>Stone income</size></color>");
    EXPECT_EQ(House(1)->info.goldText->text, "400");
    EXPECT_FLOAT_EQ(House(1)->info.time, 6.f);
    EXPECT_EQ(House(1)->info.upgrade, Amount(3000));
}

struct StageCase {
    int level;
    int stage;
    friend std::ostream& operator<<(std::ostream& out, const StageCase& c) {
        return out << "level " << c.level;
    }
};

class LoadLevelTest : public BuilderTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(LoadLevelTest, ShowsTheTenthsOfTheLevel) {
    Own(1);
    Map().level[0] = GetParam().level;
    Start();
    House_Effect* effect = House(0)->house_Effect;
    ASSERT_EQ(effect->StageCount(), 5);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(effect->level[static_cast<std::size_t>(j)] == nullptr, j < GetParam().stage)
            << "stage " << j;
    EXPECT_EQ(effect->landMark->gameObject->activeSelf(), GetParam().stage >= 5);
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadLevelTest,
                         ::testing::Values(StageCase{1, 0}, StageCase{9, 0}, StageCase{10, 1},
                                           StageCase{37, 3}, StageCase{49, 4}, StageCase{50, 5},
                                           StageCase{59, 5}, StageCase{120, 5}));

}  // namespace
