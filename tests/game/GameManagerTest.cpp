// The game manager on the real scene: islands raised or sunk from the saved game, the next
// purchase sign, the quick-upgrade panel's aim and its wait for gold, villagers from the saved
// slots and the start-up steps of later systems.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/WorldIslandCanvas.h"

namespace {

// Shorthands for reading the islands, signs and panel of the running scene. The shown checks look
// at an object's own active flag, not at its parents, so they tell what was switched on for that
// object itself.
class GameManagerTest : public GameTest {
protected:
    GameManager::Island& IslandAt(int i) { return manager->island[static_cast<std::size_t>(i)]; }
    float Height(int i) { return IslandAt(i).parent->transform()->position().y; }
    bool SignShown(int i) { return IslandAt(i).canvas->gameObject->activeSelf(); }
    bool PanelShown() { return panel->gameObject->activeSelf(); }
    // Fires the button's listeners directly, with no touch and no frame in between, so the result
    // of a press can be checked on the next line.
    void PressPanel() { panel->upgrade_Button->onClick.Invoke(); }
};

// ---- islands ----

TEST_F(GameManagerTest, FreshGameHidesThePanelAndShowsOnlyTheFirstSign) {
    // With nothing owned, all five islands are switched off and sunk, and only the first can be
    // bought. The panel has no house to aim at and stays hidden.
    Start();
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(manager->components.getBuilders.empty());
    ASSERT_EQ(manager->island.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SignShown(i), i == 0) << "island " << i;
        EXPECT_FALSE(IslandAt(i).parent->activeSelf()) << "island " << i;
        EXPECT_EQ(Height(i), GameManager::kSunkenHeight) << "island " << i;
    }
}

TEST_F(GameManagerTest, ThreeOwnedIslandsStandWithBridgesAndTheFourthIsForSale) {
    // Islands 0 to 2 are owned and stand at height 0 with their bridges. Island 3 is next in line,
    // so its sign shows while the island itself stays off; island 4 shows nothing yet.
    Start({.islands = 3});
    const int surface = engine::LayerMask::NameToLayer(GameManager::kHumunSurfaceLayer);
    for (int i = 0; i < 3; ++i) {
        GameManager::Island& island = IslandAt(i);
        EXPECT_EQ(Height(i), 0.f) << "island " << i;
        EXPECT_TRUE(island.parent->activeInHierarchy());
        EXPECT_EQ(island.parent->layer, surface);
        EXPECT_TRUE(island.builder->gameObject->activeInHierarchy());
        ASSERT_FALSE(island.bridge.empty());
        for (engine::GameObject* piece : island.bridge) EXPECT_TRUE(piece->activeInHierarchy());
        EXPECT_FALSE(SignShown(i));
    }
    EXPECT_TRUE(SignShown(3));
    EXPECT_FALSE(IslandAt(3).parent->activeSelf());
    EXPECT_FALSE(SignShown(4));
    EXPECT_FALSE(IslandAt(4).parent->activeSelf());
    EXPECT_EQ(Height(4), GameManager::kSunkenHeight);
    // The order matters as well as the contents: the houses must be listed by island.
    EXPECT_EQ(manager->components.getBuilders, (std::vector<Builder*>{House(0), House(1), House(2)}));
    // The map record reaches the houses through the game manager.
    EXPECT_EQ(manager->IslandHouse(2), House(2));
    // There are five islands, so index 5 is the first one out of range and must give null instead
    // of a house.
    EXPECT_EQ(manager->IslandHouse(5), nullptr);
}

TEST_F(GameManagerTest, AllIslandsOwnedShowNoSign) {
    // With the last island owned there is no next one to sell, so no sign may be left over.
    Start({.islands = 5});
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(SignShown(i));
        EXPECT_EQ(Height(i), 0.f);
    }
}

TEST_F(GameManagerTest, SpecialItemShowsWhereItWasBought) {
    // The saved record is changed before Start because the scene is set up from it. Only index 1
    // is marked, which also shows that the flag is not applied to the neighbouring house.
    Own(2);
    Map().subject[1] = true;
    Start();
    EXPECT_FALSE(House(0)->oBJ.subject->activeSelf());
    EXPECT_TRUE(House(1)->oBJ.subject->activeSelf());
}

TEST_F(GameManagerTest, SignShowsItsPriceRedUntilThePlayerCanPay) {
    Start();
    Frames(1);  // shown during the first frame, the sign starts on the next
    WorldIslandCanvas* sign = IslandAt(0).canvas;
    EXPECT_EQ(sign->goldText->text, "1.0A");
    EXPECT_EQ(sign->cost, Amount(1000));
    const auto& panels = UIManager::instance->worldUI;
    EXPECT_NE(std::find(panels.begin(), panels.end(), sign->gameObject), panels.end());
    // No green in the colour means the text is red.
    EXPECT_EQ(sign->goldText->color.g, 0.f);
    // Exactly the price of 1000 is enough to turn the sign white, unlike the quick-upgrade panel,
    // which comes back only when gold exceeds the cost. The sign gets a little over a second to
    // pick up the change.
    Gold() = 1000;
    Seconds(1.05f);
    EXPECT_EQ(sign->goldText->color, engine::Color::white());
}

// ---- the quick-upgrade panel ----

struct TieCase {
    // Costs are text because that is how they are put into the saved map. The last number is the
    // index of the house the panel should offer.
    const char* cost0;
    const char* cost1;
    int offered;
    // gtest prints a parameter with this operator, so a failure names the costs.
    friend std::ostream& operator<<(std::ostream& out, const TieCase& c) {
        return out << c.cost0 << " vs " << c.cost1;
    }
};

class CheapestUpgradeTest : public GameManagerTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(CheapestUpgradeTest, PanelOffersTheCheapestAndTheEarlierOnATie) {
    // Gold of 5000 covers either house, so the choice depends on the costs alone. Pressing must
    // raise the offered house from level 1 to 2 and leave the other alone; with two houses, 1
    // minus the offered index is the other one.
    Own(2);
    Map().cost[0] = GetParam().cost0;
    Map().cost[1] = GetParam().cost1;
    Gold() = 5000;
    Start();
    Builder* offered = House(GetParam().offered);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->builder_Cost, offered->info.upgrade);
    EXPECT_EQ(panel->builder_Name->text, offered->info.name);
    PressPanel();
    EXPECT_EQ(Map().level[static_cast<std::size_t>(GetParam().offered)], 2);
    EXPECT_EQ(Map().level[static_cast<std::size_t>(1 - GetParam().offered)], 1);
}

INSTANTIATE_TEST_SUITE_P(Costs, CheapestUpgradeTest,
                         ::testing::Values(TieCase{"500", "500", 0}, TieCase{"600", "500", 1},
                                           TieCase{"500", "600", 0}));

// After the first press island 0 costs 571, so island 1 at 520 is the cheapest. After the second
// press the panel returns to 571, which means island 1's new price is not lower than that. Only
// 500 and 520 have been paid, leaving 8980.
TEST_F(GameManagerTest, PanelMovesOnToTheNextCheapestAfterAnUpgrade) {
    Own(2);
    Map().cost[0] = "500";
    Map().cost[1] = "520";
    Gold() = 10000;
    Start();
    PressPanel();  // island 0 now costs 571
    EXPECT_EQ(panel->builder_Cost, Amount(520));
    PressPanel();
    EXPECT_EQ(Map().level[1], 2);
    EXPECT_EQ(panel->builder_Cost, Amount(571));
    EXPECT_EQ(Gold(), Amount(10000 - 500 - 520));
}

TEST_F(GameManagerTest, PanelHidesWhenTheNextUpgradeIsUnaffordableAndReturnsWhenGoldExceedsIt) {
    // Exactly 100 gold is enough to press and pay, but not enough to bring a hidden panel back:
    // that takes more than the cost, so 114 fails and 115 works.
    Start({.islands = 1, .gold = Amount(100)});
    ASSERT_TRUE(PanelShown());
    PressPanel();  // pays 100; the next costs 114
    EXPECT_EQ(Gold(), Amount(0));
    // The panel shrinks before it is switched off, so it needs a moment before it counts as
    // hidden. On its return it is active within a frame and takes about as long to grow to full
    // size.
    Seconds(0.3f);
    EXPECT_FALSE(PanelShown());

    Gold() = 114;  // equal is not enough
    Seconds(1);
    EXPECT_FALSE(PanelShown());
    Gold() = 115;
    Frames(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(panel->upgrade_Button->interactable);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.f);
}

// Three frames in, the panel is still shrinking when 200 gold covers the next cost of 114. The end
// of the shrink must not switch off a panel that has been called back, so the check waits until
// both movements are over.
TEST_F(GameManagerTest, PanelReturnsEvenWhenGoldArrivesWhileItIsStillShrinking) {
    Start({.islands = 1, .gold = Amount(100)});
    PressPanel();
    Frames(3);
    Gold() = 200;
    Seconds(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.f);
}

// The panel needs no press to begin waiting: the gold check is already set at start, and 101
// against a cost of 100 brings it back within a frame.
TEST_F(GameManagerTest, UnaffordableFirstUpgradeStartsHidden) {
    Start({.islands = 1});
    Seconds(0.3f);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(manager->components.goldCheck.has_value());
    Gold() = 101;
    Frames(1);
    EXPECT_TRUE(PanelShown());
}

struct NewHouseCase {
    int gold;
    bool shown;
    friend std::ostream& operator<<(std::ostream& out, const NewHouseCase& c) {
        return out << "gold " << c.gold;
    }
};

class NewHouseTest : public GameManagerTest, public ::testing::WithParamInterface<NewHouseCase> {};

// Plays a purchase by hand: the saved map records the island first, then the house and island are
// switched on, and last the house is handed to the manager. No frame runs in between, so the panel
// has to decide within that last call. It takes on the cost of 100 even when it stays hidden.
TEST_P(NewHouseTest, FirstBoughtHouseShowsThePanelOnlyIfGoldExceedsItsCost) {
    Start();
    Gold() = GetParam().gold;
    ASSERT_TRUE(Map().Add());
    IslandAt(0).builder->gameObject->SetActive(true);
    IslandAt(0).Active();
    manager->components.Add_GetBuilders(House(0));
    EXPECT_EQ(panel->builder_Cost, Amount(100));
    EXPECT_EQ(PanelShown(), GetParam().shown);
    EXPECT_FALSE(SignShown(0));
}

// 101 and 100 sit on either side of the limit: gold equal to the cost does not show the panel.
INSTANTIATE_TEST_SUITE_P(Gold, NewHouseTest,
                         ::testing::Values(NewHouseCase{101, true}, NewHouseCase{100, false},
                                           NewHouseCase{0, false}));

// ---- villagers and later systems ----

struct StartCase {
    int tutorialClear;
    bool rewardBox;
    friend std::ostream& operator<<(std::ostream& out, const StartCase& c) {
        return out << "Tutorial_Clear " << c.tutorialClear;
    }
};

class StartStepsTest : public GameManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartStepsTest, LaterSystemsStartInOrderAndBoxesOnlyAfterTheTutorial) {
    // The settings and saved records are written before Build, and the steps are registered after
    // it but before the first frame, which is what runs them. Registered any later, they would
    // miss their turn.
    Own(1);
    engine.settings().SetInt("Tutorial_Clear", GetParam().tutorialClear);
    Records().mapData.dynamic_Building.Dynamic_Building_Create("Can", {3, 0, 4}, {0, 90, 0});
    Build();
    std::vector<std::string> steps;
    StartupSteps& startup = Records().startup;
    // Registered out of order: the game manager's order is what counts.
    startup.Register(StartupStep::GarbageSpawner, [&] { steps.push_back("garbage spawner"); });
    startup.Register(StartupStep::TutorialCleared, [&] { steps.push_back("interstitial"); });
    startup.Register(StartupStep::RewardBox, [&] { steps.push_back("reward box"); });
    // The step reports itself as early if the panel's action is not set yet, so the list of names
    // also proves that the panel is ready before quests start. The surface step does the same for
    // the list of houses.
    startup.Register(StartupStep::QuestRewards, [&] {
        steps.push_back(manager->components.upgradePanel->upgrade_Actionkey ? "quests" : "quests early");
    });
    startup.Register(StartupStep::Villagers, [&] { steps.push_back("villagers"); });
    // A listener removed before the first frame must not run; if it did, its name would turn up in
    // the list and fail the comparison.
    const engine::ListenerId gone =
        startup.Register(StartupStep::Villagers, [&] { steps.push_back("gone"); });
    startup.Remove(StartupStep::Villagers, gone);
    startup.Register(StartupStep::HumanSurface, [&] {
        steps.push_back(manager->components.getBuilders.empty() ? "surface early" : "surface");
    });
    Frames(1);
    std::vector<std::string> expected = {"surface", "villagers", "quests"};
    // The reward box and the interstitial come between the quests and the garbage spawner, and
    // only when the tutorial is cleared. The garbage spawner runs last in both cases.
    if (GetParam().rewardBox) expected.insert(expected.end(), {"reward box", "interstitial"});
    expected.push_back("garbage spawner");
    // No "Can" map object is configured yet, so nothing is placed from the saved list.
    EXPECT_EQ(steps, expected);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, StartStepsTest,
                         ::testing::Values(StartCase{0, false}, StartCase{1, true}));

}  // namespace
