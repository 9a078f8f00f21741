/*
 * Runs the tutorial inside the game and checks which guide is on show and what the saved records
 * hold after each step. Each test begins with StartAt, which takes the stored level and, if
 * wanted, the cleared flag. It then taps the guide or calls one of its operations directly, and
 * lets frames pass where the effect takes time. Results are read back through the guide's name,
 * the level and the player, building and island records. A step can replace the guide, so
 * TutorialGuide::current is read anew after such a step.
 */
#include "TutorialFixture.h"

namespace {

using namespace tutorial_test;

// ---- where a restarted game resumes ----

struct ResumeCase {
    int level;
    int cleared;
    std::string guide;
    // GoogleTest prints a parameter with this operator, so a failing case names its level and
    // flag.
    friend std::ostream& operator<<(std::ostream& out, const ResumeCase& c) {
        return out << "level " << c.level << (c.cleared ? ", cleared" : "");
    }
};

class ResumeTest : public TutorialTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, TheTitleHandsOverToTheGuideOfTheStoredLevel) {
    StartAt(GetParam().level, GetParam().cleared);
    EXPECT_EQ(GuideName(), GetParam().guide);
}

// Level 2 has no guide to resume. The cleared flag wins over the level: level 4 gives "Tutorial/4"
// while the flag is 0 and "none" once it is 1, and level 0 behaves the same way.
INSTANTIATE_TEST_SUITE_P(Levels, ResumeTest,
                         ::testing::Values(ResumeCase{0, 0, "Tutorial/0"}, ResumeCase{1, 0, "Tutorial/1"},
                                           ResumeCase{2, 0, "none"}, ResumeCase{3, 0, "Tutorial/3"},
                                           ResumeCase{4, 0, "Tutorial/4"}, ResumeCase{4, 1, "none"},
                                           ResumeCase{0, 1, "none"}));

// ---- the operations ----

TEST_F(TutorialTest, TheFirstVillagerIsBoughtInTheShopWithTheStartingTickets) {
    StartAt(0);
    ASSERT_EQ(GuideName(), "Tutorial/0");
    TapTheGuide();
    Seconds(0.6f);
    ASSERT_NE(Managers::instance->currentScroll, nullptr) << "the shop is open";
    ASSERT_EQ(GuideName(), "Tutorial/0-Shop");
    TapTheGuide();
    Frames(2);
    EXPECT_EQ(Records().player.character.unlockCharacters[0].empty(), false);
    EXPECT_EQ(Player().ticket, 0) << "five tickets, the first villager's price";
    EXPECT_EQ(Player().current_Humun, 1);
    EXPECT_EQ(Saved().spawnPosition.size(), 4u);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(GuideName(), "Tutorial/0-Back");
}

TEST_F(TutorialTest, AddCharacterWithAnotherPanelOpenBuysNothingButStillAddsTheSpotsAndTheLevel) {
    StartAt(0);
    ASSERT_NE(TutorialGuide::current, nullptr);
    // The upgrade list takes the place of the character shop, so AddCharacter finds a scroll open
    // but not the one it buys from.
    Managers::instance->SpawnScroll(Managers::scroll_Upgrade);
    Seconds(0.5f);
    TutorialGuide::current->AddCharacter();
    Frames(1);
    EXPECT_TRUE(Records().player.character.unlockCharacters[0].empty());
    EXPECT_EQ(Player().ticket, 5);
    EXPECT_EQ(Player().current_Humun, 0);
    // The comparison is exact, so both the values and the order of these four spots matter.
    const std::vector<engine::Vector3> spots{{-16, 0, 24.5f}, {-20, 0, 14}, {-16, 0, -25.5f}, {-25.5f, 0, -17.7f}};
    EXPECT_EQ(Saved().spawnPosition, spots);
    EXPECT_EQ(Level(), 1);
}

TEST_F(TutorialTest, GarbageClearWithNoGarbagePopupPressesNothingAndMovesOn) {
    StartAt(3);
    TutorialGuide* guide = TutorialGuide::current;
    ASSERT_NE(guide, nullptr);
    guide->nextTutorial = "Tutorial/4";
    Managers::instance->SpwanPopup<SpawnPopup>(Managers::pop_Setting);
    const auto before = Records().player;
    guide->GarbageClear();
    Frames(2);
    EXPECT_EQ(GuideName(), "Tutorial/4");
    EXPECT_TRUE(Managers::instance->currentPopup->activeSelf()) << "the settings popup is left alone";
    EXPECT_EQ(Level(), 3);
}

TEST_F(TutorialTest, TheCanTakesTheNextEntryAndCleaningItLeavesThePiecesAlreadyRecorded) {
    StartAt(1);
    // These two pieces take entries 0 and 1, so the can must be given entry 2.
    Saved().Dynamic_Building_Create("Wood", {20, 0, 28}, {0, 30, 0});
    Saved().Dynamic_Building_Create("Sea", {-28, 0, -22}, {0, 60, 0});
    TutorialGuide* guide = TutorialGuide::current;
    ASSERT_NE(guide, nullptr);
    guide->nextTutorial = "Dynamic/Can";
    guide->ReturnPop();
    EXPECT_EQ(Level(), 2);
    // ReturnPop raises the level to 2 at once, and the can raises it to 3 only after the zoom and
    // its delay. The extra 0.1 s keeps the check clear of the last frame's rounding.
    Seconds(TutorialGuide::kZoomTime + TutorialGuide::kCanDelay + 0.1f);
    EXPECT_EQ(Level(), 3);
    ASSERT_EQ(Saved().Count(), 3);
    EXPECT_EQ(Saved().building_Type[2], "Can");
    engine::GameObject* can = engine::GameObject::Find("Can");
    ASSERT_NE(can, nullptr);
    auto* piece = can->GetComponent<::Garbage>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->number, 2) << "the can's own entry";
    ASSERT_NE(Saved().Destroy<::Garbage>(can, piece->number), nullptr);
    EXPECT_EQ(Saved().building_Type, (std::vector<std::string>{"Wood", "Sea"}));
    EXPECT_EQ(GuideName(), "none") << "the next guide comes with the garbage quest";
}

TEST_F(TutorialTest, BuyingTheFirstIslandTakesItsPriceGivesItsBonusAndEndsTheTutorial) {
    StartAt(4);
    // The price is 1000, so 500 must be left at the end.
    Gold() = Amount(1500);
    ASSERT_EQ(GuideName(), "Tutorial/4");
    TutorialGuide::current->IslandBuy();
    Frames(2);
    ASSERT_EQ(GuideName(), "Tutorial/4-Buy");
    Seconds(0.5f);
    auto* pop = Managers::instance->currentPopup->GetComponent<IslandPop>();
    ASSERT_NE(pop, nullptr);
    TutorialGuide::current->Island();
    Seconds(3);
    EXPECT_EQ(Gold(), Amount(500));
    ASSERT_EQ(Map().Count(), 1);
    const Amount base = Amount(CSVReader::balance.Int(0, "GOLD"));
    // The island's yield is stored with its 30 percent bonus already in it: a base of 100 would be
    // saved as 130.
    EXPECT_EQ(Amount::Parse(Map().gold[0]), base + base * Amount(30) / Amount(100));
    EXPECT_EQ(Map().bonusGold[0], 30);
    EXPECT_FALSE(pop->gameObject->activeSelf());
    // Any one of the four signs is enough, since the test does not fix which kind of box comes
    // out.
    EXPECT_TRUE(RewardObject::afloat || Managers::instance->objDictionary[Managers::goldBox].empty() ||
                Managers::instance->objDictionary[Managers::happinessBox].empty() ||
                Managers::instance->objDictionary[Managers::ticketBox].empty())
        << "a reward box is out";
    EXPECT_NE(Quillory::AdsManager::instance->interstitialSequence, nullptr);
    EXPECT_EQ(engine.settings().GetInt(TutorialGuide::kClear), 1);
    EXPECT_EQ(GuideName(), "none");
}

TEST_F(TutorialTest, AGuideTakesOneTap) {
    StartAt(0);
    TutorialGuide* guide = TutorialGuide::current;
    ASSERT_NE(guide, nullptr);
    Frames(1);
    // No frame passes between the two presses, so the guide has to refuse the second one by
    // itself.
    guide->button->onClick.Invoke();
    guide->button->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_EQ(GuideName(), "Tutorial/0-Shop") << "one shop, one next guide";
}

TEST_F(TutorialTest, OnceClearedNoGuideComesBackFromTheGarbageQuest) {
    StartAt(4, 1);
    EXPECT_EQ(TutorialGuide::ShowStoredGuide(), nullptr);
    // Only the flag changes here. That a guide now appears shows it was the flag, not the level,
    // that held it back.
    engine.settings().SetInt(TutorialGuide::kClear, 0);
    TutorialGuide* shown = TutorialGuide::ShowStoredGuide();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TutorialGuide::ShowStoredGuide(), nullptr) << "one guide at a time";
}

}  // namespace
