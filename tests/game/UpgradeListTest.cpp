// The upgrade list on the real scene: its tabs, the texts and button states of the island rows
// from the records, the minion and house buttons, subjects at house level 50, and the row of
// an island bought after the list was first opened.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/IslandPop.h"
#include "ui/WorldIslandCanvas.h"
#include "ui/screens/UI_Upgrade.h"

namespace {

using DarazaZorude::Managers;

// Expected texts are read from the same language table as the game's, so rewording a row does not
// break the tests.
std::string Lang(int row, const char* key) {
    return CSVReader::language.Text(static_cast<std::size_t>(row), key);
}

class UpgradeListTest : public GameTest {
protected:
    // The assertions need a void function, which is why the list is handed over through the
    // member. A failed one leaves only Open, not the test that called it.
    void Open() {
        Managers::instance->SpawnScroll(Managers::scroll_Upgrade);
        ASSERT_NE(Managers::instance->currentScroll, nullptr);
        list = Managers::instance->currentScroll->GetComponent<UI_Upgrade>();
        ASSERT_NE(list, nullptr);
    }
    // Goes through the exit button's own handlers, so the clean-up a player would cause runs too.
    // The list pointer is still read after this.
    void Close() { list->exit->onClick.Invoke(); }
    engine::GameObject* Tab(int k) { return list->categoryTap->transform()->GetChild(k)->gameObject; }
    // The selected tab is told from the others by its height, enableSize against disableSize.
    float TabHeight(int k) {
        return list->categoryDictionary[static_cast<std::size_t>(k)].first->sizeDelta().y;
    }
    void PressTab(int k) { Tab(k)->GetComponent<engine::Button>()->onClick.Invoke(); }
    static bool Enabled(engine::Button* b) { return b->interactable; }
    static std::string Of(engine::Text* t) { return t->text; }
    // The records keep amounts as decimal text. This turns one into the short form with a unit
    // that the rows show.
    static std::string Unit(const std::string& decimal) {
        return BigIntegerManager::GetUnit(Amount::Parse(decimal));
    }

    UI_Upgrade* list = nullptr;
};

// ---- tabs ----

TEST_F(UpgradeListTest, TheSelectedTabPressedAgainChangesNothing) {
    Start({.islands = 1});
    Open();
    const float before = TabHeight(0);
    PressTab(0);
    Seconds(0.5f);
    EXPECT_EQ(list->currentIndex, 0);
    EXPECT_EQ(list->sequence, nullptr) << "no animation started";
    EXPECT_EQ(TabHeight(0), before);
    EXPECT_TRUE(list->content[0]->gameObject->activeSelf());
}

TEST_F(UpgradeListTest, AnotherTabDuringAnAnimationStartsAnewWhileTheOldOnePlaysOut) {
    Start({.islands = 1});
    Open();
    PressTab(1);
    // A shared copy keeps the first animation alive and open to questions after the list has put a
    // new one in its place.
    std::shared_ptr<engine::Sequence> first = list->sequence;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(list->content[1]->gameObject->activeSelf());
    EXPECT_FALSE(list->content[0]->gameObject->activeSelf());
    // The second press falls 0.1 s into the first animation. The 0.6 s that follow are enough for
    // both to finish, and the end state must be that of the later press.
    Seconds(0.1f);
    PressTab(0);
    EXPECT_NE(list->sequence, first);
    EXPECT_TRUE(first->IsActive()) << "the first animation is not cut short";
    Seconds(0.6f);
    EXPECT_TRUE(first->IsComplete());
    EXPECT_EQ(list->currentIndex, 0);
    EXPECT_EQ(TabHeight(0), list->enableSize);
    EXPECT_EQ(TabHeight(1), list->disableSize);
    EXPECT_TRUE(list->content[0]->gameObject->activeSelf());
    EXPECT_FALSE(list->content[1]->gameObject->activeSelf());
}

TEST_F(UpgradeListTest, ClosingGoesBackToTheFirstTab) {
    Start({.islands = 1});
    Open();
    PressTab(1);
    // No frame has passed since the tab was pressed, so its animation has barely begun. Closing
    // must set the index and both heights at once instead of waiting for it to end.
    Close();
    EXPECT_EQ(Managers::instance->currentScroll, nullptr);
    EXPECT_EQ(list->currentIndex, 0);
    EXPECT_EQ(TabHeight(0), list->enableSize);
    EXPECT_EQ(TabHeight(1), list->disableSize);
    Open();
    EXPECT_TRUE(list->content[0]->gameObject->activeSelf());
    EXPECT_EQ(list->scrollRect->content, list->content[0]);
}

// ---- island rows ----

TEST_F(UpgradeListTest, RowsShowTheRecordsAndCoverIslandsNotBought) {
    Start({.islands = 2});
    Open();
    for (int i = 0; i < 2; ++i) {
        const auto n = static_cast<std::size_t>(i);
        EXPECT_FALSE(list->panel[n]->activeSelf()) << "island " << i;
        EXPECT_EQ(Of(list->level_Text[n]), "Lv. 1");
        EXPECT_EQ(Of(list->minionCount_Text[n]), "1 / 5");
        // The main text joins the name, the yield from the records and the production time from
        // the balance table. The markup has to match to the character.
        EXPECT_EQ(Of(list->mainText[n]), Lang(i, "MAIN") + "\n<color=#6DbCFC><size=34> +" +
                                             Unit(Map().gold[n]) + " / " +
                                             CSVReader::balance.Text(n, "TIME") + "s</size></color>");
        EXPECT_EQ(Of(list->islandText[n]), Lang(i, "ISLAND") + "\n\n<color=#6DbCFC><size=34> +" +
                                               Unit(Map().gold[n]) +
                                               "</size></color>\n<color=#7a7a7a><size=26>" +
                                               Lang(i, "ISLAND INFO") + "</size></color>");
        EXPECT_EQ(Of(list->minionText[n]), Lang(i, "MINION") +
                                               "\n\n<color=#6DbCFC><size=34> 1/s</size></color>\n"
                                               "<color=#7a7a7a><size=26>" +
                                               Lang(i, "MINION INFO") + "</size></color>");
        EXPECT_EQ(Of(list->statusText[n]), "");
    }
    // The islands from index 2 on are not owned, so their covering panel stays up.
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(list->panel[static_cast<std::size_t>(i)]->activeSelf()) << i;
}

TEST_F(UpgradeListTest, GoldExactlyTheUpgradeCostEnablesTheHouseButtonInWhite) {
    Start({.islands = 1});
    // The cost text is the same in both cases below. Only its colour and the button's state depend
    // on the gold.
    const std::string cost = Unit(Map().cost[0]);
    struct Case {
        Amount gold;
        bool enabled;
        std::string colour;
    };
    // The two cases sit on either side of the limit: gold equal to the cost is enough, and one
    // less is not.
    for (const Case& c : {Case{House(0)->info.upgrade, true, "<color=#FFFFFF>"},
                          Case{House(0)->info.upgrade - Amount(1), false, "<color=#FF3939>"}}) {
        Gold() = c.gold;
        Open();
        EXPECT_EQ(Enabled(list->buildingUpgradeBt[0]), c.enabled) << c.gold.ToString();
        EXPECT_EQ(Of(list->islandGold[0]), c.colour + cost + "</color>");
        Close();
    }
}

TEST_F(UpgradeListTest, AnIslandWithFiveMinionsShowsItFullAndItsButtonOff) {
    Start({.islands = 1});
    Map().minionCount[0] = 5;
    // With happiness to spare, a button that is off can only be due to the full count of five.
    Player().current_happiness = 100000;
    Open();
    EXPECT_EQ(Of(list->minionCount_Text[0]), "5 / 5");
    EXPECT_FALSE(Enabled(list->minionUpgradeBt[0]));
    EXPECT_EQ(Of(list->minionGold[0]), "<color=#FFFFFF>" + Lang(1, "CHECK") + "</color>");
}

TEST_F(UpgradeListTest, TheNextMinionIsPricedByItsCountAndHappiness) {
    Start({.islands = 1});
    // A new island starts with one minion, and the next one's price stands in the balance row with
    // that count as its index, here row 1.
    const int price = CSVReader::balance.Int(1, "MINION COST");
    // One below the price must leave the button off and the text red. The exact price must turn it
    // on and the text white.
    for (int happiness : {price - 1, price}) {
        Player().current_happiness = happiness;
        Open();
        EXPECT_EQ(Enabled(list->minionUpgradeBt[0]), happiness >= price);
        EXPECT_EQ(Of(list->minionGold[0]),
                  std::string(happiness >= price ? "<color=#FFFFFF>" : "<color=#FF3939>") +
                      std::to_string(price) + "</color>");
        Close();
    }
}

TEST_F(UpgradeListTest, TheHouseButtonUpgradesAndRewritesTheRow) {
    Start({.islands = 1});
    // Twice the cost pays for the upgrade with gold left over, so the purchase itself cannot fail
    // for want of money.
    Gold() = House(0)->info.upgrade * Amount(2);
    Open();
    list->buildingUpgradeBt[0]->onClick.Invoke();
    EXPECT_EQ(Map().level[0], 2);
    EXPECT_EQ(Of(list->level_Text[0]), "Lv. 2");
    // By now the house asks the price of its next level. The card has to show that one and not the
    // price just paid.
    EXPECT_EQ(panel->builder_Cost, House(0)->info.upgrade) << "the quick-upgrade card follows";
}

TEST_F(UpgradeListTest, TheMinionButtonBuysTheHousesMinion) {
    Start({.islands = 1});
    // Without a listener on this event the button has nothing to call, so the test is skipped
    // rather than failed.
    if (House(0)->info.minionUpgradeEvent.Count() == 0) GTEST_SKIP() << "this house kind buys no minions yet";
    Player().current_happiness = 100000;
    const float before = Map().resourceTime[0];
    Open();
    ASSERT_TRUE(Enabled(list->minionUpgradeBt[0]));
    list->minionUpgradeBt[0]->onClick.Invoke();
    // Each minion bought takes one off the island's production time, so a time of 10 would become
    // 9.
    EXPECT_EQ(Map().resourceTime[0], before - 1);
    EXPECT_EQ(Managers::instance->currentScroll, nullptr) << "buying a minion closes the list";
}

// ---- subjects ----

TEST_F(UpgradeListTest, SubjectsOpenAtHouseLevelFifty) {
    Start({.islands = 1});
    struct Case {
        int level;
        bool affordable;
    };
    // Level 49 with enough gold shows that the level alone can lock the subject. At level 50 the
    // gold decides, first with one too little and then with the exact price.
    for (const Case& c : {Case{49, true}, Case{50, false}, Case{50, true}}) {
        Map().level[0] = c.level;
        Open();
        const Amount cost = Amount::Parse(list->subjectPrice[0]);
        // The gold changes after the list was opened and no frame passes before the checks. The
        // press on the tab therefore has to work out the button and its label afresh.
        Gold() = c.affordable ? cost : cost - Amount(1);
        PressTab(1);
        EXPECT_FALSE(list->subjectLockImg[0]->activeSelf());
        EXPECT_TRUE(list->subjectLockImg[1]->activeSelf()) << "an island not bought stays locked";
        engine::Text* label = list->subjectButtonText[0];
        if (c.level < 50) {
            EXPECT_FALSE(Enabled(list->subjectBuyButton[0]));
            EXPECT_EQ(Of(label), Lang(0, "SUB") + " Lv.50");
        } else {
            EXPECT_EQ(Enabled(list->subjectBuyButton[0]), c.affordable);
            // Once the level is reached the lock icon gives way to the coin, and the label moves
            // aside to make room for it.
            EXPECT_EQ(list->subjectButtonLockIcon[0]->sprite, list->coinSprite);
            EXPECT_EQ(list->subjectButtonLockIcon[0]->rectTransform()->sizeDelta(), engine::Vector2(70, 70));
            EXPECT_EQ(label->rectTransform()->anchoredPosition(), engine::Vector2(64, 0));
            EXPECT_EQ(Of(label), std::string(c.affordable ? "<color=#FFFFFF>" : "<color=#FF3939>") +
                                     "<size=35>" + BigIntegerManager::GetUnit(cost) + "</size></color>");
        }
        Close();
    }
}

TEST_F(UpgradeListTest, ABoughtSubjectAddsHalfTheYieldAndItsBonusLine) {
    Start({.islands = 1});
    Map().level[0] = 50;
    Open();
    const Amount cost = Amount::Parse(list->subjectPrice[0]);
    // Read before the purchase, because buying rewrites the stored yield.
    const Amount yield = Amount::Parse(Map().gold[0]);
    // Exactly the price, so the balance must come down to zero.
    Gold() = cost;
    PressTab(1);
    list->subjectBuyButton[0]->onClick.Invoke();
    EXPECT_EQ(Managers::instance->currentScroll, nullptr) << "the list closes for the camera's flight";
    Seconds(1.1f);
    EXPECT_TRUE(Map().subject[0]);
    EXPECT_EQ(Map().bonusGold[0], 50);
    // Half the old yield is added on top: 100 would become 100 + 100 * 50 / 100 = 150.
    EXPECT_EQ(Amount::Parse(Map().gold[0]), yield + yield * Amount(50) / Amount(100));
    EXPECT_TRUE(House(0)->oBJ.subject->activeSelf());
    Seconds(2);
    EXPECT_EQ(Gold(), Amount(0));

    Open();
    // The bonus line is empty for an island without a bonus and carries the percentage after the
    // purchase.
    EXPECT_EQ(Of(list->statusText[0]), Lang(0, "STATUS TEXT") + "50%\n");
    PressTab(1);
    // A subject is sold once. Its button stays off afterwards and shows the check text from
    // language row 0, where a full minion count uses row 1.
    EXPECT_FALSE(Enabled(list->subjectBuyButton[0]));
    EXPECT_EQ(Of(list->subjectButtonText[0]), "<size=35>" + Lang(0, "CHECK") + "</size>");
}

// ---- an island bought later ----

TEST_F(UpgradeListTest, AnIslandBoughtAfterTheFirstOpeningGetsAWorkingRow) {
    Start({.islands = 1});
    // This first opening sets up the list while island 1 is still unowned. The row checked below
    // can only be right if a later opening brings it up to date.
    Open();
    Close();
    WorldIslandCanvas* sign = manager->island[1].canvas;
    Frames(2);
    Gold() = sign->cost;
    sign->GetButton();
    Managers::instance->currentPopup->GetComponent<IslandPop>()->enter->onClick.Invoke();
    // Leaves time for the purchase to run its course before the new house is asked for its price.
    Seconds(6);
    // Set after the purchase has taken its share, so the gold is exactly one upgrade of the new
    // house.
    Gold() = House(1)->info.upgrade;
    Open();
    EXPECT_FALSE(list->panel[1]->activeSelf());
    ASSERT_TRUE(Enabled(list->buildingUpgradeBt[1]));
    list->buildingUpgradeBt[1]->onClick.Invoke();
    EXPECT_EQ(Map().level[1], 2);
}

}  // namespace
