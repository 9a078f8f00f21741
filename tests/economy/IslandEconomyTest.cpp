/*
 * Checks the arithmetic and the change notices of the map and player records on small tables. The
 * island tests share a fixture that fills the static CSV tables, links the island record to a
 * player record and logs what both tell; buying comes first, since the other operations work on
 * the index of a bought island. Later tests drive the player record and the building lists
 * directly, where removing an entry shifts the indices that live objects carry.
 */
#include <gtest/gtest.h>

#include <limits>

#include "EconomyFixture.h"
#include "economy/CSVReader.h"
#include "economy/MapData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

class IslandEconomy : public ::testing::Test {
protected:
    // The tables have to be in place before a purchase, because Add takes its figures from them.
    // Both are static, so they are set afresh for each test instead of relying on what another one
    // left.
    IslandEconomy() {
        CSVReader::balance = CSVReader::Parse(
            "INDEX,GOLD,UPGRADE,TIME,BALANCE\n"
            "0,100,700,5.9,10\n"
            "1,5,700,5,10\n"
            "2,300,1000,6,3\n",
            "CSV/Balance");
        CSVReader::language = CSVReader::Parse(
            "INDEX,MAIN,ISLAND INFO\n0,Woods,Timber\n1,Rocks,Stone\n2,Sea,Fish\n", "CSV/Language_English");
        map.island.player = &player;
        changes.Follow(player);
        changes.Follow(map.island);
    }
    // A failed ASSERT leaves this helper, not the test that called it, so the test would run on
    // with fewer islands than it asked for.
    void Buy(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(map.island.Add());
    }

    PlayerData::Resource player;
    MapData map;
    ChangeLog changes;
};

TEST_F(IslandEconomy, BuyingAppendsTheIslandsBalanceRow) {
    Buy(2);
    const MapData::Island& s = map.island;
    EXPECT_EQ(s.activity, (std::vector<bool>{true, true}));
    EXPECT_EQ(s.gold, (std::vector<std::string>{"100", "5"}));
    EXPECT_EQ(s.cost, (std::vector<std::string>{"700", "700"}));
    EXPECT_EQ(s.resourceTime, (std::vector<float>{5.9f, 5.0f}));
    EXPECT_EQ(s.level, (std::vector<int>{1, 1}));
    EXPECT_EQ(s.minionCount, (std::vector<int>{1, 1}));
    EXPECT_EQ(s.automatic, (std::vector<bool>{false, false}));
    EXPECT_EQ(s.subject, (std::vector<bool>{false, false}));
    EXPECT_EQ(s.bonusGold, (std::vector<int>{0, 0}));
    EXPECT_EQ(s.CostDiminish, (std::vector<int>{0, 0}));
}

TEST_F(IslandEconomy, BuyingPastTheTableChangesNothing) {
    Buy(3);
    LogCapture log;
    // The table has rows 0 to 2, so a fourth purchase would need row 3. The refusal is logged with
    // that index, and the gold list stays as long as the count.
    EXPECT_FALSE(map.island.Add());
    EXPECT_EQ(map.island.Count(), 3);
    EXPECT_EQ(map.island.gold.size(), 3u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("island 3"), std::string::npos);
}

TEST_F(IslandEconomy, UpgradeFollowsTheWorkedExample) {
    Buy(1);
    // The yield grows by itself divided by BALANCE, here 10: 100 + 10 = 110, then 110 + 11 = 121.
    // The costs fit growth by a seventh, cut to whole numbers: 700 + 100 = 800, then 800 + 114 =
    // 914.
    map.island.Upgrade(0);
    EXPECT_EQ(map.island.gold[0], "110");
    EXPECT_EQ(map.island.cost[0], "800");
    map.island.Upgrade(0);
    EXPECT_EQ(map.island.gold[0], "121");
    EXPECT_EQ(map.island.cost[0], "914");
    EXPECT_EQ(map.island.level[0], 3);
    EXPECT_EQ(MapData::Island::InfoText(0, Amount(121)),
              "Woods\n\n<color=#6DbCFC><size=34> "
              "+121</size></color>\n<color=#7a7a7a><size=24>Timber</size></color>");
    // The purchase tells gold per second; each upgrade is told once, and gold per second with it.
    EXPECT_EQ(changes.lines, (std::vector<std::string>{"secondGold", "island 0 Upgraded", "secondGold",
                                                        "island 0 Upgraded", "secondGold"}));
}

TEST_F(IslandEconomy, YieldBelowItsDivisorDoesNotGrow) {
    Buy(2);
    // 5 / 10 is 0 in whole numbers, so the yield stays at 5 while level and cost still rise.
    map.island.Upgrade(1);
    EXPECT_EQ(map.island.level[1], 2);
    EXPECT_EQ(map.island.gold[1], "5");
    EXPECT_EQ(map.island.cost[1], "800");
}

TEST_F(IslandEconomy, GoldPerSecondChangesAtPurchasesAndUpgrades) {
    // Each purchase counts the new island at once: 100 / 5, then + 5 / 5, then + 300 / 6.
    const std::vector<Amount> afterEachPurchase{Amount(20), Amount(21), Amount(71)};
    for (const Amount& expected : afterEachPurchase) {
        Buy(1);
        EXPECT_EQ(player.second_Gold, expected) << "after island " << map.island.Count() - 1;
    }
    EXPECT_EQ(changes.Count("secondGold"), 3);

    // Minions and bonuses wait for the next upgrade.
    map.island.AddMinion(2);
    map.island.GetCharacterGoldBonus(0, Amount(30), 30);
    map.island.GetCharacterCostDiminish(0, Amount(140), 20);
    EXPECT_EQ(player.second_Gold, Amount(71));
    EXPECT_EQ(changes.Count("secondGold"), 3);

    // The next upgrade of any island recomputes the whole sum: 130 / 5 (5.9 s counts as 5)
    // + 5 / 5 + 300 / 5 (the minion took island 2 from 6 s to 5 s).
    map.island.Upgrade(1);
    EXPECT_EQ(player.second_Gold, Amount(26 + 1 + 60));
    EXPECT_EQ(changes.Count("secondGold"), 4);  // once for the sum, not once per island
    // Island 1 still yields 5 after this upgrade, so no term of the sum moves. Adding to the old
    // total instead would give 174.
    map.island.Upgrade(1);
    EXPECT_EQ(player.second_Gold, Amount(87));  // from scratch, not added on top
}

TEST_F(IslandEconomy, MinionShortensTheCycleByASecond) {
    Buy(1);
    map.island.AddMinion(0);
    map.island.AddMinion(0);
    EXPECT_FLOAT_EQ(map.island.resourceTime[0], 3.9f);
    EXPECT_EQ(changes.Count("island 0 MinionAdded"), 2);
}

TEST_F(IslandEconomy, YieldBonusAddsToTheYieldAndIsTold) {
    Buy(1);
    // The amount to add and the percentage are passed separately: 100 * 30 / 100 = 30, then 65,
    // which is 50 percent of 130. The yield ends at 100 + 30 + 65 = 195, and the percentages add
    // up to 80.
    map.island.GetCharacterGoldBonus(0, Amount(100) * Amount(30) / Amount(100), 30);
    map.island.GetCharacterGoldBonus(0, Amount(65), 50);
    EXPECT_EQ(map.island.gold[0], "195");
    EXPECT_EQ(map.island.bonusGold[0], 80);
    EXPECT_EQ(changes.lines, (std::vector<std::string>{"secondGold", "island 0 GoldBonus", "island 0 GoldBonus"}));
}

TEST_F(IslandEconomy, CostReductionSwitchesOnAutomaticCollection) {
    Buy(1);
    map.island.GetCharacterCostDiminish(0, Amount(700) * Amount(20) / Amount(100), 20);
    EXPECT_EQ(map.island.cost[0], "560");
    EXPECT_EQ(map.island.CostDiminish[0], 20);
    EXPECT_TRUE(map.island.automatic[0]);
    EXPECT_EQ(changes.lines, (std::vector<std::string>{"secondGold", "island 0 CostDiminished"}));
}

TEST_F(IslandEconomy, OperationsOnAnIslandNotBoughtChangeNothing) {
    Buy(1);
    const MapData before = map;
    LogCapture log;
    // With one island bought, index 0 alone is valid. The five calls miss below and above it,
    // index 1 being the first past the end, and each logs one error.
    map.island.Upgrade(3);
    map.island.Upgrade(-1);
    map.island.AddMinion(4);
    map.island.GetCharacterGoldBonus(1, Amount(5), 30);
    map.island.GetCharacterCostDiminish(2, Amount(5), 20);
    EXPECT_EQ(map.ToJson(), before.ToJson());
    EXPECT_EQ(log.errors.size(), 5u);
    EXPECT_EQ(changes.lines, (std::vector<std::string>{"secondGold"})) << "the purchase's alone";
}

TEST(PlayerResource, GoldHappinessAndVillagers) {
    PlayerData::Resource r;
    ChangeLog changes;
    changes.Follow(r);
    EXPECT_EQ(r.Add_Gold(Amount(1000)), Amount(1000));
    EXPECT_EQ(r.Subtract_Gold(Amount(1500)), Amount(-500));  // callers check first; no floor here
    EXPECT_EQ(r.Add_Happiness(25), 25);
    EXPECT_EQ(r.Subtract_Happiness(30), -5);
    // At the 32-bit maximum, adding 1 wraps to the minimum instead of stopping at a cap.
    r.current_happiness = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(r.Add_Happiness(1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.CurrentyHuman(), "1");
    EXPECT_EQ(r.CurrentyHuman(), "2");
    EXPECT_EQ(r.Add_Ticket(3), 3);
    EXPECT_EQ(changes.lines, (std::vector<std::string>{"gold", "gold", "happiness", "happiness", "happiness",
                                                        "humun", "humun", "ticket"}));
    r.quest_Currenty = "7";
    EXPECT_EQ(r.CurrentyCheck(), "7");
}

TEST(PlayerResource, GoldPerSecondDividesByWholeSeconds) {
    PlayerData::Resource r;
    ChangeLog changes;
    changes.Follow(r);
    // 5.9 s is cut to 5, and 1234567 / 5 = 246913 with the remainder dropped.
    EXPECT_EQ(r.Add_Seconds(Amount(1234567), 5.9f), Amount(246913));
    EXPECT_EQ(changes.Count("secondGold"), 1);
    LogCapture log;
    // 0.5 s is cut to 0, so the call is refused and returns the total as it was.
    EXPECT_EQ(r.Add_Seconds(Amount(1000), 0.5f), Amount(246913));  // no division by zero
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(changes.Count("secondGold"), 1);  // nothing changed, nothing told
}

TEST(MapObjects, CreateMoveAndRemove) {
    MapData::Building b;
    b.Dynamic_Building_Create("Can", {1, 0, 2}, {0, 90, 0});
    b.Dynamic_Building_Create("Bench", {3, 0, 4}, {0, 0, 0});
    b.Dynamic_Building_Translate(1, {5, 0, 6}, {0, 45, 0});
    EXPECT_EQ(b.building_Pos[1], engine::Vector3(5, 0, 6));
    EXPECT_EQ(b.building_Rot[1], engine::Vector3(0, 45, 0));
    LogCapture log;
    b.Dynamic_Building_Translate(2, {9, 9, 9}, {});
    EXPECT_FALSE(b.RemoveObject(5, {}));
    EXPECT_EQ(log.errors.size(), 2u);
    // Removing entry 0 moves Bench down to index 0, and the given position is kept in
    // spawnPosition after the entry itself is gone.
    EXPECT_TRUE(b.RemoveObject(0, {1, 0, 2}));
    EXPECT_EQ(b.building_Type, std::vector<std::string>{"Bench"});
    EXPECT_EQ(b.spawnPosition, std::vector<engine::Vector3>{engine::Vector3(1, 0, 2)});
}

// The garbage as the map record sees it.
struct Litter : engine::Component {
    // Index of this object's entry in the building lists; it has to follow when an earlier entry
    // is removed.
    int number = 0;
    bool isCleaning = true;
};

// Takes the place of the object pools. A returned object is hidden, not destroyed, so the test can
// still read its components; the pointers in returned do not own the objects.
struct HidingPools : EconomyPools {
    void ReturnToObj(engine::GameObject* object) override {
        object->SetActive(false);
        returned.push_back(object);
    }
    std::vector<engine::GameObject*> returned;
};

TEST(MapObjects, RemovingObjectTwoOfFiveRenumbersTheRest) {
    engine::Engine engine(engine::EngineOptions{CleanTestDir(), 1});
    HidingPools pools;
    EconomyLinks links;
    links.pools = &pools;
    MapData::Building b;
    b.links = &links;
    std::vector<Litter*> litter;
    for (int i = 0; i < 5; ++i) {
        b.Dynamic_Building_Create("Can", {float(i), 0, 0}, {});
        engine::GameObject* o = engine::GameObject::Create("Can");
        o->transform()->SetPosition({float(i), 0, 0});
        litter.push_back(o->AddComponent<Litter>());
        litter.back()->number = i;
    }
    engine::GameObject* plain = engine::GameObject::Create("Rock");
    // An object without the requested component gives null, and its entry must not be removed
    // either: all five are still there.
    EXPECT_EQ(b.Destroy<Litter>(plain, 1), nullptr);
    EXPECT_EQ(b.Count(), 5);

    EXPECT_EQ(b.Destroy<Litter>(litter[2]->gameObject, 2), litter[2]);
    EXPECT_EQ(b.Count(), 4);
    // What was entry 3 now sits at index 2, so litter[3] must carry 2 and litter[4] must carry 3,
    // while the two before the gap keep their numbers.
    EXPECT_EQ(b.building_Pos[2], engine::Vector3(3, 0, 0));
    EXPECT_EQ(b.spawnPosition, std::vector<engine::Vector3>{engine::Vector3(2, 0, 0)});
    EXPECT_EQ(pools.returned, std::vector<engine::GameObject*>{litter[2]->gameObject});
    EXPECT_FALSE(litter[2]->isCleaning);
    EXPECT_EQ(litter[0]->number, 0);
    EXPECT_EQ(litter[1]->number, 1);
    EXPECT_EQ(litter[3]->number, 2);
    EXPECT_EQ(litter[4]->number, 3);
}

}  // namespace
