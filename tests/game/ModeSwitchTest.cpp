// The HUD's layouts: the first slide-in, switching between the play and create layouts and
// back, the side columns, the world panels and the camera's culling of the "UI" layer.

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "economy/Managers.h"
#include "engine/SceneManager.h"
#include "ui/CreateMode.h"
#include "ui/PlayMode.h"

namespace {

using engine::Vector2;
using Mode = ControllerMode::CameraMode;

class ModeSwitch : public HudTest {
protected:
    void SetUp() override {
        BuildHud();
        Interface();
    }

    // A world-space panel that registers with the HUD, as the price boards do.
    engine::GameObject* WorldPanel(const char* name) {
        engine::GameObject* panel = engine::GameObject::Create(name);
        manager->Add_WorldUI(panel);
        return panel;
    }

    float LeftX() { return hud.playMode->l_Mid->anchoredPosition().x; }
    float RightX() { return hud.playMode->r_Mid->anchoredPosition().x; }
};

TEST_F(ModeSwitch, StartingShowsThePlayLayoutWithItsColumnsIn) {
    EXPECT_EQ(manager->currentModeId, "Play");
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(Layout("Play").botUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(LeftX(), 0);
    EXPECT_FLOAT_EQ(RightX(), 0);
    for (const char* hidden : {"Create", "Change", "Watch"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
        EXPECT_EQ(manager->modeDictionary[hidden].size(), 1u) << hidden;
    }
    EXPECT_TRUE(manager->modeDictionary["Play"].empty());
}

TEST_F(ModeSwitch, PlayToCreateAndBackSwapsTheLayoutsAndCullsTheWorldPanels) {
    engine::GameObject* board = WorldPanel("Board A");
    engine::GameObject* other = WorldPanel("Board B");

    manager->CreateMode();
    EXPECT_TRUE(manager->is_Build);
    EXPECT_EQ(manager->CurrentCameraMode(), Mode::Create);
    EXPECT_EQ(manager->currentModeId, "Create");
    EXPECT_FALSE(CameraSeesUi());
    EXPECT_EQ(camera->cullingMask.value, static_cast<int>(~UiBit()));
    EXPECT_TRUE(Shown("Play")) << "the play layout is switched off only once its bars are out";
    Seconds(0.25f);
    EXPECT_FALSE(Shown("Play"));
    EXPECT_TRUE(Shown("Create"));
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 240}));
    EXPECT_EQ(Layout("Play").botUI->anchoredPosition(), (Vector2{0, -500}));
    EXPECT_EQ(Layout("Create").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(Layout("Create").botUI->anchoredPosition(), (Vector2{0, 0}));

    manager->CreateMode();
    EXPECT_FALSE(manager->is_Build);
    EXPECT_EQ(manager->CurrentCameraMode(), Mode::Play);
    EXPECT_EQ(manager->currentModeId, "Play");
    EXPECT_TRUE(CameraSeesUi());
    for (engine::GameObject* panel : {board, other})
        EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{0, 0, 0})) << "popped from nothing";
    Seconds(0.125f);
    float half = board->transform()->localScale().x;
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 1.f);
    Seconds(0.125f);
    for (engine::GameObject* panel : {board, other})
        EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Shown("Create"));
}

TEST_F(ModeSwitch, TheSideColumnsSlideOutAndBackInAQuarterSecond) {
    manager->CreateMode();
    Seconds(0.125f);
    EXPECT_LT(LeftX(), -10);
    EXPECT_GT(LeftX(), -300);
    EXPECT_FLOAT_EQ(RightX(), -LeftX());
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(LeftX(), -300);
    EXPECT_FLOAT_EQ(RightX(), 300);

    manager->CreateMode();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(LeftX(), 0);
    EXPECT_FLOAT_EQ(RightX(), 0);
}

// Change and watch cull the world panels like create; play brings them back.
TEST_F(ModeSwitch, EveryModeShowsItsOwnLayout) {
    struct Case {
        void (*enter)(UIManager&);
        Mode mode;
        const char* layout;
    };
    const std::vector<Case> cases{{[](UIManager& m) { m.ChangeMode(); }, Mode::Change, "Change"},
                                  {[](UIManager& m) { m.WatchMode(); }, Mode::Watch, "Watch"}};
    for (const Case& c : cases) {
        c.enter(*manager);
        Seconds(0.25f);
        EXPECT_EQ(manager->CurrentCameraMode(), c.mode);
        EXPECT_TRUE(Shown(c.layout)) << c.layout;
        EXPECT_FALSE(Shown("Play")) << c.layout;
        EXPECT_FALSE(CameraSeesUi()) << c.layout;
        manager->PlayMode();
        Seconds(0.25f);
        EXPECT_TRUE(Shown("Play")) << c.layout;
        EXPECT_FALSE(Shown(c.layout)) << c.layout;
        EXPECT_TRUE(CameraSeesUi()) << c.layout;
    }
    EXPECT_FALSE(manager->is_Build) << "only the create toggle flips it";
}

TEST_F(ModeSwitch, TheHudDrivesTheTouchControllersMode) {
    ControllerMode controller;
    manager->cameraController = &controller;
    manager->CreateMode();
    EXPECT_EQ(controller.cameraMode, Mode::Create);
    manager->CreateMode();
    EXPECT_EQ(controller.cameraMode, Mode::Play);
    // The controller may be put in a mode by others; the HUD shows whatever it is in.
    controller.cameraMode = Mode::Watch;
    manager->GetCameraMode();
    Seconds(0.25f);
    EXPECT_TRUE(Shown("Watch"));
}

TEST_F(ModeSwitch, LeavingPlayReturnsTheFollowCameraOnlyWhenPlayComesBack) {
    int calls = 0;
    manager->watchActiveSelf = [&] { ++calls; };
    manager->WatchMode();
    EXPECT_EQ(calls, 0);
    manager->PlayMode();
    EXPECT_EQ(calls, 1);
}

// Switching back before the old slide-out has ended must not switch the new layout off.
TEST_F(ModeSwitch, AQuickBackAndForthLeavesTheShownLayoutOn) {
    manager->CreateMode();
    Seconds(0.1f);
    manager->CreateMode();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(Shown("Create"));
    EXPECT_EQ(manager->modeDictionary["Create"].size(), 1u);
}

TEST_F(ModeSwitch, ASwapToTheShownLayoutDoesNothing) {
    LogLines log;
    manager->SwapUI("Play");
    manager->PlayMode();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_TRUE(manager->modeDictionary["Play"].empty());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ModeSwitch, ExitHidesTheLayoutAndTheNextSwapShowsOneWithoutQueueingTwice) {
    manager->ExitUI();
    Seconds(0.25f);
    EXPECT_FALSE(Shown("Play"));
    EXPECT_FALSE(manager->CurrentShown());
    EXPECT_EQ(manager->currentModeId, "Play");
    manager->ExitUI();  // already hidden
    EXPECT_EQ(manager->modeDictionary["Play"].size(), 1u);

    manager->SwapUI("Create");
    Seconds(0.25f);
    EXPECT_TRUE(Shown("Create"));
    EXPECT_EQ(manager->modeDictionary["Play"].size(), 1u);
    manager->SwapUI("Play");
    Seconds(0.25f);
    EXPECT_TRUE(Shown("Play"));
    for (const char* hidden : {"Create", "Change", "Watch"})
        EXPECT_EQ(manager->modeDictionary[hidden].size(), 1u) << hidden;
    EXPECT_TRUE(manager->modeDictionary["Play"].empty());
}

TEST_F(ModeSwitch, AnUnknownLayoutIsLoggedAndTheShownOneStays) {
    LogLines log;
    manager->SwapUI("Shop");
    Seconds(0.25f);
    EXPECT_TRUE(log.Contains("\"Shop\""));
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(manager->currentModeId, "Play");
}

TEST_F(ModeSwitch, ADestroyedWorldPanelIsDroppedNotTouched) {
    engine::GameObject* gone = WorldPanel("Gone");
    engine::GameObject* kept = WorldPanel("Kept");
    engine::GameObject::Destroy(gone);
    Seconds(0.05f);
    manager->Pop_WorldUI();
    ASSERT_EQ(manager->worldUI.size(), 1u);
    EXPECT_EQ(manager->worldUI[0], kept);
    manager->Remove_WorldUI(kept);
    EXPECT_TRUE(manager->worldUI.empty());
}

TEST_F(ModeSwitch, TheHudButtonsSwitchModes) {
    hud.build->onClick.Invoke();
    EXPECT_EQ(manager->currentModeId, "Create");
    hud.closeBuild->onClick.Invoke();
    EXPECT_EQ(manager->currentModeId, "Play");
    manager->ChangeMode();
    hud.changeBack->onClick.Invoke();
    EXPECT_EQ(manager->currentModeId, "Play");
    manager->WatchMode();
    hud.watchBack->onClick.Invoke();
    EXPECT_EQ(manager->currentModeId, "Play");
}

TEST_F(ModeSwitch, APopupButtonWithNoPopupConfiguredLogsAndShowsNothing) {
    auto* pools = engine::GameObject::Create("Managers")->AddComponent<DarazaZorude::Managers>();
    pools->Init();
    LogLines log;
    hud.playMode->setting->onClick.Invoke();
    hud.playMode->board->onClick.Invoke();
    EXPECT_TRUE(log.Contains("Setting"));
    EXPECT_TRUE(log.Contains("Board"));
    EXPECT_EQ(pools->currentPopup, nullptr);
}

// ---- the build panel ----

TEST_F(ModeSwitch, ATabShowsItsSlotsAndLeavingTheBuildPanelComesBackToTheFirst) {
    CreateMode* build = hud.createMode;
    ASSERT_EQ(build->category.size(), 3u);
    manager->CreateMode();
    Seconds(0.25f);
    EXPECT_EQ(build->currentCategoryIndex, 0);
    EXPECT_EQ(build->category[0]->color, build->enableColor);
    EXPECT_TRUE(build->slots[0]->gameObject->activeSelf());

    hud.tabs[2]->onClick.Invoke();
    EXPECT_EQ(build->currentCategoryIndex, 2);
    EXPECT_EQ(build->category[0]->color, build->disableColor);
    EXPECT_EQ(build->category[2]->color, build->enableColor);
    EXPECT_EQ(build->category[2]->gameObject->GetComponentInChildren<engine::Text>()->color,
              build->enableColorText);
    EXPECT_FALSE(build->slots[0]->gameObject->activeSelf());
    EXPECT_TRUE(build->slots[2]->gameObject->activeSelf());
    EXPECT_EQ(build->slotScroll->content, build->slots[2]);

    manager->CreateMode();
    Seconds(0.25f);
    EXPECT_EQ(build->currentCategoryIndex, 0);
    EXPECT_EQ(build->category[2]->color, build->disableColor);
    EXPECT_EQ(build->category[0]->color, build->enableColor);
    EXPECT_FALSE(build->slots[2]->gameObject->activeSelf());
    EXPECT_EQ(build->slotScroll->content, build->slots[0]);
}

TEST_F(ModeSwitch, SelectingATabThatDoesNotExistChangesNothing) {
    LogLines log;
    hud.createMode->SelectCategory(7);
    EXPECT_EQ(hud.createMode->currentCategoryIndex, 0);
    EXPECT_TRUE(log.Contains("category 7"));
}

// ---- before the HUD is built ----

TEST_F(HudTest, ModeSwitchesBeforeTheHudIsBuiltAreLoggedAndIgnored) {
    BuildHud();
    LogLines log;
    manager->CreateMode();
    manager->WatchMode();
    manager->SwapUI("Create");
    manager->ExitUI();
    EXPECT_FALSE(manager->is_Build);
    EXPECT_EQ(manager->CurrentCameraMode(), Mode::Play);
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_TRUE(log.Contains("before the HUD was built"));
    Seconds(0.5f);
    for (const char* layout : {"Play", "Create", "Change", "Watch"}) EXPECT_FALSE(Shown(layout)) << layout;
}

TEST_F(HudTest, TheFirstSlideInTakesHalfASecond) {
    BuildHud();
    EXPECT_FALSE(Shown("Play"));
    manager->Get_Interface();
    EXPECT_TRUE(Shown("Play"));
    Seconds(0.25f);
    float top = Layout("Play").topUI->anchoredPosition().y;
    EXPECT_GT(top, 0);
    EXPECT_LT(top, 240);
    EXPECT_LT(hud.playMode->l_Mid->anchoredPosition().x, 0);
    Seconds(0.25f);
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(hud.playMode->l_Mid->anchoredPosition().x, 0);
}

TEST_F(HudTest, TheHudRegistersItselfOnceAndHandsTheFadeToThePools) {
    StartRecords();
    auto* pools = engine::GameObject::Create("Managers")->AddComponent<DarazaZorude::Managers>();
    BuildHud();
    EXPECT_EQ(UIManager::instance, manager);
    EXPECT_EQ(pools->fadeImg, hud.fade);
    EXPECT_FALSE(hud.fade->gameObject->activeSelf());
    EXPECT_EQ(hud.fade->transform()->parent(), manager->resource_UI.popupParent);
    EXPECT_EQ(records->links.hud, manager);

    content::Hud second =
        content::BuildHud(content::HudStyle::Load(content::HudStyle::DefaultFile(), "English"));
    EXPECT_EQ(UIManager::instance, manager) << "a later HUD does not take over a live one";
    engine::GameObject::Destroy(manager->gameObject);
    Seconds(0.05f);
    EXPECT_EQ(UIManager::instance, nullptr);
    EXPECT_EQ(records->links.hud, nullptr);
    (void)second;
}

}  // namespace

namespace {

std::string CaptionOf(engine::Component* widget) {
    engine::Text* text = widget->gameObject->GetComponentInChildren<engine::Text>(true);
    return text ? text->text : "";
}

TEST_F(HudTest, ThePlayersLanguageCaptionsTheHud) {
    struct Case {
        const char* language;
        const char* setting;
        const char* board;
        const char* firstTab;
    };
    for (const Case& c :
         {Case{"English", "Settings", "Notice Board", "Houses"}, Case{"Korean", "설정", "게시판", "주택"}}) {
        engine.data().WriteAtomic(LoadManager::kPlayerFile,
                                  std::string(R"({"language": ")") + c.language + R"("})");
        auto* loader = engine::GameObject::Create("LoadManager")->AddComponent<LoadManager>();
        content::Hud built = content::BuildHud();
        EXPECT_EQ(CaptionOf(built.playMode->setting), c.setting) << c.language;
        EXPECT_EQ(CaptionOf(built.playMode->board), c.board) << c.language;
        EXPECT_EQ(CaptionOf(built.tabs[0]), c.firstTab) << c.language;
        engine::GameObject::Destroy(loader->gameObject);
        engine::GameObject::Destroy(built.manager->gameObject);
        Seconds(0.05f);
    }
}

}  // namespace

namespace {

TEST_F(HudTest, AReloadedSceneMakesItsNewHudTheInstance) {
    StartRecords();
    engine.scenes().Register("Hud Scene", [] { content::BuildHud(); });
    engine.scenes().LoadImmediately("Hud Scene");
    UIManager* first = UIManager::instance;
    ASSERT_NE(first, nullptr);
    first->Get_Interface();
    // The new HUD may be made where the old one was freed, so the old one is told by its life.
    std::weak_ptr<void> firstLife = first->gameObject->LifeToken();
    engine.scenes().LoadImmediately("Hud Scene");
    ASSERT_NE(UIManager::instance, nullptr);
    EXPECT_TRUE(firstLife.expired());
    EXPECT_FALSE(UIManager::instance->gameObject->IsDestroyed());
    EXPECT_FALSE(UIManager::instance->Interfaced()) << "the new HUD waits for its title";
    EXPECT_EQ(records->links.hud, UIManager::instance);
}

}  // namespace
