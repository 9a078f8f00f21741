// The first island as the tutorial sells it, bought through the touch input: what it earns
// shows at once, and the quick-upgrade card it hid comes back when its upgrade can be paid.

#include "TutorialFixture.h"
#include "app/Autoplayer.h"
#include "economy/BigIntegerManager.h"
#include "engine/ui/Text.h"

namespace {

using namespace tutorial_test;

class FirstIslandTest : public TutorialTest {
protected:
    // A game left at level 4 (the villager bought, the first quest claimed) holding `gold`,
    // restarted, and the last two guides tapped where they show.
    void BuyTheFirstIsland(const Amount& gold) {
        Records().player.character.unlockCharacters[0] = "Liam";
        Player().ticket = 0;
        Player().questLevel = 1;
        Gold() = gold;
        StartAt(4);
        for (const char* guide : {"Tutorial/4", "Tutorial/4-Buy"}) {
            ASSERT_EQ(GuideName(), guide);
            const TutorialGuide* before = TutorialGuide::current;
            TapTheGuide();
            ASSERT_TRUE(RunUntil([before] { return TutorialGuide::current != before; }, 5)) << guide;
            Seconds(1);  // the popup pops in, the island rises
        }
        ASSERT_EQ(Map().Count(), 1);
        ASSERT_TRUE(TutorialGuide::Cleared());
    }
    bool CardShown() {
        return panel->gameObject->activeSelf() && panel->transform()->localScale().x > 0.999f &&
               panel->upgrade_Button->IsInteractable();
    }
    // Collects island 0 by tapping its house where the player would, once its bar is full.
    void CollectOnce() {
        ASSERT_TRUE(UntilFull(0));
        auto at = app::Autoplayer::TapPointOf(*House(0));
        ASSERT_TRUE(at.has_value()) << "the house can be tapped on the screen";
        FingerTap(*at);
    }
};

TEST_F(FirstIslandTest, ItsIncomeCountsAtOnceOnTheHudAndInAGoldBox) {
    BuyTheFirstIsland(Amount(TutorialGuide::kFirstIslandPrice));
    const Amount perSecond = Player().second_Gold;
    EXPECT_GT(perSecond, Amount(0)) << "before its first upgrade";
    EXPECT_EQ(hud->resource_UI.seconds_Gold->text, BigIntegerManager::GetUnit(perSecond) + "/s");

    auto* box = Managers::instance->SpawnFromObject<RewardObject>(Managers::goldBox, {0, 0, 0},
                                                                  engine::Quaternion::identity());
    ASSERT_NE(box, nullptr);
    box->Spawn();
    box->OnTapped();
    EXPECT_GE(Amount::Parse(box->reward), perSecond * Amount(5)) << "five to ten seconds of that income";
}

TEST_F(FirstIslandTest, TheCardHiddenByTheIslandsPriceComesBackWhenItsUpgradeCanBePaid) {
    BuyTheFirstIsland(Amount(TutorialGuide::kFirstIslandPrice));
    ASSERT_TRUE(RunUntil([this] { return !manager->components.getBuilders.empty(); }, 10))
        << "the island rose";
    ASSERT_EQ(Gold(), Amount(0)) << "the island took all the gold";
    Seconds(0.5f);
    EXPECT_FALSE(panel->gameObject->activeSelf()) << "no upgrade to pay for";

    const Amount upgrade = House(0)->info.upgrade;
    ASSERT_EQ(upgrade, Amount(CSVReader::balance.Int(0, "UPGRADE")));
    int collects = 0;
    while (!(upgrade < Gold()) && collects < 20) {
        EXPECT_FALSE(CardShown()) << "at " << Gold().ToString() << " gold of " << upgrade.ToString();
        CollectOnce();
        ++collects;
        Seconds(1.5f);  // the coins fly home
    }
    ASSERT_LT(upgrade, Gold()) << "the house's collects pay for its upgrade";
    Seconds(0.5f);
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(panel->builder_Cost.ToString(), upgrade.ToString());
}

}  // namespace
