// The quick-upgrade panel on its own: what it shows for a house, its show and hide, and the
// click action it keeps for the offered house.

#include <gtest/gtest.h>

#include "economy/BigIntegerManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/UpgradePanel.h"

namespace {

// Checks the panel without houses or a game around it. The constructor hangs pictures, texts and a
// button on a bare canvas, and the tests play the part of the caller: they offer a house with
// ChangeTarget, show or hide the panel with IsActivation, and keep the key of an attached click
// action in upgrade_Actionkey. Animations advance only through Seconds, so scale and active state
// can be read at chosen moments.
class UpgradePanelTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    UpgradePanelTest() {
        engine::RectTransform* root = engine::ui::CreateUIObject("Upgrade Panel", canvas->transform());
        panel = root->gameObject->AddComponent<UpgradePanel>();
        panel->img = Child("Picture")->AddComponent<engine::Image>();
        panel->builder_Name = Child("Name")->AddComponent<engine::Text>();
        panel->builder_Level = Child("Level")->AddComponent<engine::Text>();
        panel->builder_UpgradeCost = Child("Cost")->AddComponent<engine::Text>();
        panel->upgrade_Button = root->gameObject->AddComponent<engine::Button>();
    }

    engine::GameObject* Child(const char* name) {
        return engine::ui::CreateUIObject(name, panel->transform())->gameObject;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(kStep);
    }
    float Scale() const { return panel->transform()->localScale().x; }

    engine::Engine engine{engine::EngineOptions{{}, 5}};
    engine::Canvas* canvas = engine::ui::CreateCanvas("HUD");
    UpgradePanel* panel = nullptr;
};

TEST_F(UpgradePanelTest, StartsAboveAnyRealCost) {
    // A starting cost of 1000 to the power 201, or 10^603, lets a real offer compare as cheaper.
    EXPECT_EQ(panel->builder_Cost, Amount(1000).Pow(201));
    EXPECT_GT(panel->builder_Cost, Amount::Parse("999999999999999999999999999999999999999999999999999"));
}

TEST_F(UpgradePanelTest, ChangeTargetShowsTheHouse) {
    panel->ChangeTarget(Amount(12345), "Woodcutter's Hut\n\n+20", 7, "House_Wood");
    EXPECT_EQ(panel->builder_Cost, Amount(12345));
    EXPECT_EQ(panel->img->sprite, "House_Wood");
    EXPECT_EQ(panel->builder_Name->text, "Woodcutter's Hut\n\n+20");
    EXPECT_EQ(panel->builder_Level->text, "Lv.7");
    EXPECT_EQ(panel->builder_UpgradeCost->text, BigIntegerManager::GetUnit(Amount(12345)));
    // Pins the format itself, since the line above would also pass if GetUnit changed: 12345 is
    // 12.345 thousand, cut to one decimal with the unit A.
    EXPECT_EQ(panel->builder_UpgradeCost->text, "12.3A");
}

TEST_F(UpgradePanelTest, HideShrinksThenSwitchesOffAndShowGrowsBack) {
    panel->IsActivation(false);
    // Still on right after the call, because the shrinking has to be seen before the panel goes.
    EXPECT_TRUE(panel->gameObject->activeSelf());
    Seconds(0.1f);
    EXPECT_GT(Scale(), 0.f);
    EXPECT_LT(Scale(), 1.f);
    // Brings the total to 0.3 s, by which time the shrink is over and the object is off.
    Seconds(0.2f);
    EXPECT_FALSE(panel->gameObject->activeSelf());
    EXPECT_EQ(Scale(), 0.f);

    panel->IsActivation(true);
    EXPECT_TRUE(panel->gameObject->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(UpgradePanelTest, ShowDuringAHideKeepsThePanelOn) {
    panel->IsActivation(false);
    Seconds(0.1f);
    panel->IsActivation(true);
    // Runs well past the moment the interrupted hide would have ended; if it were still running,
    // it would switch the panel off here.
    Seconds(0.5f);
    EXPECT_TRUE(panel->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(UpgradePanelTest, RemoveUpgradeKeyDetachesOnlyTheOfferedAction) {
    int offered = 0, other = 0;
    panel->upgrade_Button->onClick.Add([&] { ++other; });
    // Add returns a key for this one listener; removing by key leaves the other listener attached.
    panel->upgrade_Actionkey = panel->upgrade_Button->onClick.Add([&] { ++offered; });
    panel->upgrade_Button->onClick.Invoke();
    panel->Remove_UpgradeKey();
    EXPECT_FALSE(panel->upgrade_Actionkey.has_value());
    panel->upgrade_Button->onClick.Invoke();
    panel->Remove_UpgradeKey();  // nothing attached: nothing happens
    // The first click reached both listeners and the second just the remaining one, hence 1 and 2.
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(other, 2);
}

}  // namespace
