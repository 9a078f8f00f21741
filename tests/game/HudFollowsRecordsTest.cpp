// The HUD follows the player record through its change events while it is enabled: each
// change reaches the counter once, and a HUD that is disabled or gone hears nothing.

#include <gtest/gtest.h>

#include "content/hud/HudContent.h"
#include "economy/BigIntegerManager.h"
#include "economy/LoadManager.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace {

class HudFollowsRecords : public EngineTest {
protected:
    HudFollowsRecords() {
        engine::Screen::SetSize(1080, 1920);
        records = engine::GameObject::Create("LoadManager")->AddComponent<LoadManager>();
        hud = content::BuildHud().manager;
        hud->Get_Interface();
        Frames(1);
    }
    PlayerData::Resource& Resource() { return records->player.resource; }
    std::string Shown(engine::Text* text) const { return text ? text->text : "<none>"; }

    LoadManager* records = nullptr;
    UIManager* hud = nullptr;
};

TEST_F(HudFollowsRecords, EachCounterShowsItsRecordAfterEveryChange) {
    const UIManager::Resource_UI& ui = hud->resource_UI;
    Resource().Add_Gold(Amount(1234567));
    EXPECT_EQ(Shown(ui.current_Gold), BigIntegerManager::GetUnit(Resource().current_Gold));
    Resource().Set_Seconds(Amount(4321));
    EXPECT_EQ(Shown(ui.seconds_Gold), BigIntegerManager::GetUnit(Amount(4321)) + "/s");
    Resource().Add_Happiness(1500);
    EXPECT_EQ(Shown(ui.current_Happiness), "1,500");
    Resource().CurrentyHuman();
    EXPECT_EQ(Shown(ui.humun_Count), std::to_string(Resource().current_Humun));
}

TEST_F(HudFollowsRecords, TheHudListensOncePerCounterAndLetsGoWhenDisabledOrGone) {
    // One listener per counter: a change is shown once, not once per enable.
    EXPECT_EQ(Resource().goldChanged.Count(), 1u);
    hud->SetEnabled(false);
    EXPECT_EQ(Resource().goldChanged.Count(), 0u);
    hud->SetEnabled(true);
    EXPECT_EQ(Resource().goldChanged.Count(), 1u);

    engine::GameObject::Destroy(hud->gameObject);
    Frames(1);
    EXPECT_EQ(Resource().goldChanged.Count(), 0u);
    EXPECT_EQ(Resource().happinessChanged.Count(), 0u);
    EXPECT_EQ(Resource().humunChanged.Count(), 0u);
    // The record goes on changing with no one to tell.
    Resource().Add_Gold(Amount(5));
    Resource().Add_Happiness(5);
    EXPECT_EQ(Resource().current_happiness, 5);
}

TEST_F(HudFollowsRecords, ALoadedRecordKeepsTheHudListening) {
    PlayerData loaded = records->player;
    loaded.resource.current_Gold = Amount(777);
    records->player = loaded;  // as a load replaces the record
    Resource().Add_Gold(Amount(1));
    EXPECT_EQ(Shown(hud->resource_UI.current_Gold), "778");
}

}  // namespace
