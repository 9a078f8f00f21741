// The HUD follows the player record through its change events while it is enabled: each
// change reaches the counter once, and a HUD that is disabled or gone hears nothing.

#include <gtest/gtest.h>

#include "economy/BigIntegerManager.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"

namespace {

// The game scene with its HUD in.
class HudFollowsRecords : public GameTest {
protected:
    void SetUp() override { Start(); }
    std::string Shown(engine::Text* text) const { return text ? text->text : "<none>"; }
};

TEST_F(HudFollowsRecords, EachCounterShowsItsRecordAfterEveryChange) {
    const UIManager::Resource_UI& ui = hud->resource_UI;
    Player().Add_Gold(Amount(1234567));
    EXPECT_EQ(Shown(ui.current_Gold), BigIntegerManager::GetUnit(Player().current_Gold));
    Player().Set_Seconds(Amount(4321));
    EXPECT_EQ(Shown(ui.seconds_Gold), BigIntegerManager::GetUnit(Amount(4321)) + "/s");
    Player().Add_Happiness(1500);
    EXPECT_EQ(Shown(ui.current_Happiness), "1,500");
    Player().CurrentyHuman();
    EXPECT_EQ(Shown(ui.humun_Count), std::to_string(Player().current_Humun));
}

TEST_F(HudFollowsRecords, TheHudListensOncePerCounterAndLetsGoWhenDisabledOrGone) {
    // One listener per counter: a change is shown once, not once per enable.
    EXPECT_EQ(Player().goldChanged.Count(), 1u);
    hud->SetEnabled(false);
    EXPECT_EQ(Player().goldChanged.Count(), 0u);
    hud->SetEnabled(true);
    EXPECT_EQ(Player().goldChanged.Count(), 1u);

    engine::GameObject::Destroy(hud->gameObject);
    Frames(1);
    EXPECT_EQ(Player().goldChanged.Count(), 0u);
    EXPECT_EQ(Player().happinessChanged.Count(), 0u);
    EXPECT_EQ(Player().humunChanged.Count(), 0u);
    // The record goes on changing with no one to tell.
    Player().Add_Gold(Amount(5));
    Player().Add_Happiness(5);
    EXPECT_EQ(Player().current_happiness, 5);
}

TEST_F(HudFollowsRecords, ALoadedRecordKeepsTheHudListening) {
    PlayerData loaded = Records().player;
    loaded.resource.current_Gold = Amount(777);
    Records().player = loaded;  // as a load replaces the record
    Player().Add_Gold(Amount(1));
    EXPECT_EQ(Shown(hud->resource_UI.current_Gold), "778");
}

}  // namespace
