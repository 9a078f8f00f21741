// The HUD's layouts: the first slide-in, switching between the play and create layouts and
// back, the side columns, the world panels and the camera's culling of the "UI" layer.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/hud/HudContent.h"
#include "content/hud/HudStyle.h"
#include "economy/Managers.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/CreateMode.h"
#include "ui/PlayMode.h"

namespace {

using engine::Vector2;
using Mode = ControllerMode::CameraMode;

// The culling mask holds one bit per layer, so the layer's index becomes a shift: index 3, for
// example, gives 8.
unsigned UiBit() {
    return 1u << engine::LayerMask::NameToLayer(UIManager::uiLayer);
}
bool CameraSeesUi() {
    return (static_cast<unsigned>(engine::Camera::main()->cullingMask.value) & UiBit()) != 0;
}

// The game scene's HUD once its first slide-in has ended.
class ModeSwitch : public GameTest {
protected:
    // The half second outlasts the first slide-in, so each test body starts with the play layout
    // at rest. The asserts stop a test here, because the bodies dereference both mode pointers
    // without checking them again.
    void SetUp() override {
        Start();
        Seconds(0.5f);
        parts = GameHud();
        ASSERT_NE(parts.playMode, nullptr);
        ASSERT_NE(parts.createMode, nullptr);
    }

    // A world-space panel that registers with the HUD, as the price boards do.
    engine::GameObject* WorldPanel(const char* name) {
        engine::GameObject* panel = engine::GameObject::Create(name);
        hud->Add_WorldUI(panel);
        return panel;
    }

    // Zero means a column is fully in. When out, the left one rests at -300 and the right one at
    // 300.
    float LeftX() { return parts.playMode->l_Mid->anchoredPosition().x; }
    float RightX() { return parts.playMode->r_Mid->anchoredPosition().x; }

    // Filled by SetUp once the scene has started, so it holds nothing useful before then.
    content::Hud parts;
};

TEST_F(ModeSwitch, StartingShowsThePlayLayoutWithItsColumnsIn) {
    EXPECT_EQ(hud->currentModeId, "Play");
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(Layout("Play").botUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(LeftX(), 0);
    EXPECT_FLOAT_EQ(RightX(), 0);
    for (const char* hidden : {"Create", "Change", "Watch"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
        // A hidden layout waits as exactly one entry in the list under its id, and the shown
        // layout has been taken out of its list. The two together give the rule that later tests
        // check: one entry when hidden, none when shown.
        EXPECT_EQ(hud->modeDictionary[hidden].size(), 1u) << hidden;
    }
    EXPECT_TRUE(hud->modeDictionary["Play"].empty());
}

// CreateMode is a toggle, so the same call is used for the way in and the way back. The flag, the
// mode, the id and the camera mask change inside the call, while the layouts need a quarter second
// to slide.
TEST_F(ModeSwitch, PlayToCreateAndBackSwapsTheLayoutsAndCullsTheWorldPanels) {
    engine::GameObject* board = WorldPanel("Board A");
    engine::GameObject* other = WorldPanel("Board B");

    hud->CreateMode();
    EXPECT_TRUE(hud->is_Build);
    EXPECT_EQ(hud->CurrentCameraMode(), Mode::Create);
    EXPECT_EQ(hud->currentModeId, "Create");
    EXPECT_FALSE(CameraSeesUi());
    // Compares the whole mask, not just one bit: culling the panels must leave every other layer
    // visible.
    EXPECT_EQ(engine::Camera::main()->cullingMask.value, static_cast<int>(~UiBit()));
    EXPECT_TRUE(Shown("Play")) << "the play layout is switched off only once its bars are out";
    Seconds(0.25f);
    EXPECT_FALSE(Shown("Play"));
    EXPECT_TRUE(Shown("Create"));
    // The bars leave in opposite directions, the top one up by 240 and the bottom one down by 500.
    // A layout that is shown has both at zero.
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 240}));
    EXPECT_EQ(Layout("Play").botUI->anchoredPosition(), (Vector2{0, -500}));
    EXPECT_EQ(Layout("Create").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(Layout("Create").botUI->anchoredPosition(), (Vector2{0, 0}));

    hud->CreateMode();
    EXPECT_FALSE(hud->is_Build);
    EXPECT_EQ(hud->CurrentCameraMode(), Mode::Play);
    EXPECT_EQ(hud->currentModeId, "Play");
    EXPECT_TRUE(CameraSeesUi());
    // No time has passed since the toggle, so this sees the scale that the call itself sets. The
    // panels become visible to the camera in the same call, and a full-size start would flash
    // before the pop.
    for (engine::GameObject* panel : {board, other})
        EXPECT_EQ(panel->transform()->localScale(), (engine::Vector3{0, 0, 0})) << "popped from nothing";
    // Half of the quarter-second pop. The bounds are loose on purpose, as they only require a
    // scale well under way and short of 1, whatever curve the growth follows.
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
    hud->CreateMode();
    Seconds(0.125f);
    // Midway through the slide the column must have left 0 and not yet reached -300. The exact
    // position depends on the easing, so only the range is checked, plus the mirror symmetry of
    // the two columns.
    EXPECT_LT(LeftX(), -10);
    EXPECT_GT(LeftX(), -300);
    EXPECT_FLOAT_EQ(RightX(), -LeftX());
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(LeftX(), -300);
    EXPECT_FLOAT_EQ(RightX(), 300);

    hud->CreateMode();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(LeftX(), 0);
    EXPECT_FLOAT_EQ(RightX(), 0);
}

// Change and watch cull the world panels like create; play brings them back.
TEST_F(ModeSwitch, EveryModeShowsItsOwnLayout) {
    // One row per mode: how to enter it, the mode the HUD must then report, and the id of the
    // layout it must show. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    struct Case {
        void (*enter)(UIManager&);
        Mode mode;
        const char* layout;
    };
    const std::vector<Case> cases{{[](UIManager& m) { m.ChangeMode(); }, Mode::Change, "Change"},
                                  {[](UIManager& m) { m.WatchMode(); }, Mode::Watch, "Watch"}};
    // Each pass ends back in play, so the next row starts from the same state as the first.
    for (const Case& c : cases) {
        c.enter(*hud);
        Seconds(0.25f);
        EXPECT_EQ(hud->CurrentCameraMode(), c.mode);
        EXPECT_TRUE(Shown(c.layout)) << c.layout;
        EXPECT_FALSE(Shown("Play")) << c.layout;
        EXPECT_FALSE(CameraSeesUi()) << c.layout;
        hud->PlayMode();
        Seconds(0.25f);
        EXPECT_TRUE(Shown("Play")) << c.layout;
        EXPECT_FALSE(Shown(c.layout)) << c.layout;
        EXPECT_TRUE(CameraSeesUi()) << c.layout;
    }
    EXPECT_FALSE(hud->is_Build) << "only the create toggle flips it";
}

// With a controller attached, the HUD writes the mode into it during the call, so no time has to
// pass before reading it.
TEST_F(ModeSwitch, TheHudDrivesTheTouchControllersMode) {
    ControllerMode controller;
    hud->cameraController = &controller;
    hud->CreateMode();
    EXPECT_EQ(controller.cameraMode, Mode::Create);
    hud->CreateMode();
    EXPECT_EQ(controller.cameraMode, Mode::Play);
    // The controller may be put in a mode by others; the HUD shows whatever it is in.
    controller.cameraMode = Mode::Watch;
    // Despite its name this is more than a getter: it brings the layout in line with the mode the
    // controller already holds, here from play to watch.
    hud->GetCameraMode();
    Seconds(0.25f);
    EXPECT_TRUE(Shown("Watch"));
}

TEST_F(ModeSwitch, LeavingPlayReturnsTheFollowCameraOnlyWhenPlayComesBack) {
    int calls = 0;
    // Counts the callback. It must stay at 0 on entering watch and reach 1 on the return to play,
    // so it belongs to entering play and not to leaving it.
    hud->watchActiveSelf = [&] { ++calls; };
    hud->WatchMode();
    EXPECT_EQ(calls, 0);
    hud->PlayMode();
    EXPECT_EQ(calls, 1);
}

// Switching back before the old slide-out has ended must not switch the new layout off.
TEST_F(ModeSwitch, AQuickBackAndForthLeavesTheShownLayoutOn) {
    hud->CreateMode();
    // A tenth of a second is less than the quarter second a slide takes, so the second toggle
    // arrives while the play bars are still on their way out.
    Seconds(0.1f);
    hud->CreateMode();
    // Long enough for both the interrupted slide and the new one to have ended, so a late
    // switch-off left over from the first would show up in the checks below.
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(Shown("Create"));
    // The interrupted create layout must be back in its list once: no entry would make it
    // unreachable for the next swap, and two would break the one-entry rule.
    EXPECT_EQ(hud->modeDictionary["Create"].size(), 1u);
}

TEST_F(ModeSwitch, ASwapToTheShownLayoutDoesNothing) {
    LogLines log;
    // Tries both routes to the layout already shown, the swap by id and the mode call. Neither may
    // restart the slide, queue the layout or log.
    hud->SwapUI("Play");
    hud->PlayMode();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_TRUE(hud->modeDictionary["Play"].empty());
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // with at least one line in the log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ModeSwitch, ExitHidesTheLayoutAndTheNextSwapShowsOneWithoutQueueingTwice) {
    // Exit slides the layout out without putting another in its place.
    hud->ExitUI();
    Seconds(0.25f);
    EXPECT_FALSE(Shown("Play"));
    EXPECT_FALSE(hud->CurrentShown());
    // The id still names the last layout after an exit, so it can't tell whether anything is on
    // screen; CurrentShown does that.
    EXPECT_EQ(hud->currentModeId, "Play");
    hud->ExitUI();  // already hidden
    EXPECT_EQ(hud->modeDictionary["Play"].size(), 1u);

    // Play is still the current id but is already hidden and queued. The swap must not queue it
    // again as the outgoing layout, hence the count of one below.
    hud->SwapUI("Create");
    Seconds(0.25f);
    EXPECT_TRUE(Shown("Create"));
    EXPECT_EQ(hud->modeDictionary["Play"].size(), 1u);
    hud->SwapUI("Play");
    Seconds(0.25f);
    EXPECT_TRUE(Shown("Play"));
    for (const char* hidden : {"Create", "Change", "Watch"})
        EXPECT_EQ(hud->modeDictionary[hidden].size(), 1u) << hidden;
    EXPECT_TRUE(hud->modeDictionary["Play"].empty());
}

TEST_F(ModeSwitch, AnUnknownLayoutIsLoggedAndTheShownOneStays) {
    LogLines log;
    hud->SwapUI("Shop");
    // The wait gives a wrongly started slide-out time to finish, which would otherwise pass
    // unnoticed right after the call.
    Seconds(0.25f);
    EXPECT_TRUE(log.Contains("\"Shop\""));
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(hud->currentModeId, "Play");
}

TEST_F(ModeSwitch, ADestroyedWorldPanelIsDroppedNotTouched) {
    // Taken as a copy, since the HUD's own vector changes below and is compared with this one.
    const std::vector<engine::GameObject*> own = hud->worldUI;  // the scene's own boards
    engine::GameObject* gone = WorldPanel("Gone");
    engine::GameObject* kept = WorldPanel("Kept");
    engine::GameObject::Destroy(gone);
    // Time runs between the destroy and the pop, so the pop meets an entry whose object is already
    // gone.
    Seconds(0.05f);
    hud->Pop_WorldUI();
    std::vector<engine::GameObject*> withKept = own;
    withKept.push_back(kept);
    // The comparison covers order as well: dropping the dead entry leaves the scene's boards first
    // and the kept panel last.
    EXPECT_EQ(hud->worldUI, withKept);
    hud->Remove_WorldUI(kept);
    EXPECT_EQ(hud->worldUI, own);
}

// The id changes within the click, so the clicks can follow each other without waiting for any
// slide to end.
TEST_F(ModeSwitch, TheHudButtonsSwitchModes) {
    parts.build->onClick.Invoke();
    EXPECT_EQ(hud->currentModeId, "Create");
    parts.closeBuild->onClick.Invoke();
    EXPECT_EQ(hud->currentModeId, "Play");
    hud->ChangeMode();
    parts.changeBack->onClick.Invoke();
    EXPECT_EQ(hud->currentModeId, "Play");
    hud->WatchMode();
    parts.watchBack->onClick.Invoke();
    EXPECT_EQ(hud->currentModeId, "Play");
}

TEST_F(ModeSwitch, APopupButtonWithNoPopupConfiguredLogsAndShowsNothing) {
    // In place of the scene's pools, which have the settings popup: pools with no popup at all.
    engine::GameObject::Destroy(DarazaZorude::Managers::instance->gameObject);
    // The old pools need a frame to go away before new ones are made; the assert below checks that
    // the new ones did become the instance.
    Frames(1);
    auto* pools = engine::GameObject::Create("Managers")->AddComponent<DarazaZorude::Managers>();
    ASSERT_EQ(DarazaZorude::Managers::instance, pools);
    pools->Init();
    LogLines log;
    parts.playMode->setting->onClick.Invoke();
    parts.playMode->board->onClick.Invoke();
    EXPECT_TRUE(log.Contains("Setting"));
    EXPECT_TRUE(log.Contains("Board"));
    EXPECT_EQ(pools->currentPopup, nullptr);
}

// ---- the build panel ----

TEST_F(ModeSwitch, ATabShowsItsSlotsAndLeavingTheBuildPanelComesBackToTheFirst) {
    // Two things share a name here: the type CreateMode is the build panel, while
    // hud->CreateMode() is the toggle that opens and leaves it.
    CreateMode* build = parts.createMode;
    // The test indexes tab, category and slot list 2 below, so it must stop here if there are
    // fewer than three.
    ASSERT_EQ(build->category.size(), 3u);
    hud->CreateMode();
    Seconds(0.25f);
    EXPECT_EQ(build->currentCategoryIndex, 0);
    EXPECT_EQ(build->category[0]->color, build->enableColor);
    EXPECT_TRUE(build->slots[0]->gameObject->activeSelf());

    parts.tabs[2]->onClick.Invoke();
    // Tabs, categories and slot lists share one index, so clicking tab 2 selects category 2 and
    // shows slots[2].
    EXPECT_EQ(build->currentCategoryIndex, 2);
    EXPECT_EQ(build->category[0]->color, build->disableColor);
    EXPECT_EQ(build->category[2]->color, build->enableColor);
    EXPECT_EQ(build->category[2]->gameObject->GetComponentInChildren<engine::Text>()->color,
              build->enableColorText);
    EXPECT_FALSE(build->slots[0]->gameObject->activeSelf());
    EXPECT_TRUE(build->slots[2]->gameObject->activeSelf());
    // The scroll view has to follow the selection; if it kept slots[0] as its content, dragging
    // would move a list that is switched off.
    EXPECT_EQ(build->slotScroll->content, build->slots[2]);

    // Toggling back to play resets the panel, though tab 2 was the one left open. Colours, slot
    // list and scroll content must all return to index 0 together.
    hud->CreateMode();
    Seconds(0.25f);
    EXPECT_EQ(build->currentCategoryIndex, 0);
    EXPECT_EQ(build->category[2]->color, build->disableColor);
    EXPECT_EQ(build->category[0]->color, build->enableColor);
    EXPECT_FALSE(build->slots[2]->gameObject->activeSelf());
    EXPECT_EQ(build->slotScroll->content, build->slots[0]);
}

TEST_F(ModeSwitch, SelectingATabThatDoesNotExistChangesNothing) {
    LogLines log;
    // Valid indices are 0 to 2, so 7 must be refused with a log line before anything is changed.
    parts.createMode->SelectCategory(7);
    EXPECT_EQ(parts.createMode->currentCategoryIndex, 0);
    EXPECT_TRUE(log.Contains("category 7"));
}

// ---- before the HUD is built: the title is still there ----

class HudBeforeTheTitle : public GameTest {
protected:
    // Starts with the title still up, so the HUD object exists but its interface has not been
    // brought in.
    void SetUp() override { Start({.title = true}); }
};

TEST_F(HudBeforeTheTitle, ModeSwitchesBeforeTheHudIsBuiltAreLoggedAndIgnored) {
    LogLines log;
    hud->CreateMode();
    hud->WatchMode();
    hud->SwapUI("Create");
    hud->ExitUI();
    // CreateMode normally flips this flag. A refused call must leave it alone, or the first real
    // toggle would go the wrong way.
    EXPECT_FALSE(hud->is_Build);
    EXPECT_EQ(hud->CurrentCameraMode(), Mode::Play);
    // One line for each of the four refused calls, which also shows that none of them was dropped
    // silently.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_TRUE(log.Contains("before the HUD was built"));
    Seconds(0.5f);
    for (const char* layout : {"Play", "Create", "Change", "Watch"}) EXPECT_FALSE(Shown(layout)) << layout;
}

TEST_F(HudBeforeTheTitle, TheFirstSlideInTakesHalfASecond) {
    content::Hud parts = GameHud();
    ASSERT_NE(parts.playMode, nullptr);
    EXPECT_FALSE(Shown("Play"));
    // This call brings the HUD in. The layout is switched on at once and then slides, so it counts
    // as shown before any time has passed.
    hud->Get_Interface();
    EXPECT_TRUE(Shown("Play"));
    // Halfway through the half second the top bar must be between its outside position, 240, and
    // its resting place, 0. The later slides between modes take only a quarter second.
    Seconds(0.25f);
    float top = Layout("Play").topUI->anchoredPosition().y;
    EXPECT_GT(top, 0);
    EXPECT_LT(top, 240);
    EXPECT_LT(parts.playMode->l_Mid->anchoredPosition().x, 0);
    Seconds(0.25f);
    EXPECT_EQ(Layout("Play").topUI->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(parts.playMode->l_Mid->anchoredPosition().x, 0);
}

// ---- the HUD as a single instance ----

using HudInstance = GameTest;

TEST_F(HudInstance, TheHudRegistersItselfOnceAndHandsTheFadeToThePools) {
    Start();
    DarazaZorude::Managers* pools = DarazaZorude::Managers::instance;
    ASSERT_NE(pools, nullptr);
    content::Hud parts = GameHud();
    ASSERT_NE(parts.fade, nullptr);
    EXPECT_EQ(UIManager::instance, hud);
    // The pools hold the same fade object the HUD built, and it starts switched off under the
    // popup parent.
    EXPECT_EQ(pools->fadeImg, parts.fade);
    EXPECT_FALSE(parts.fade->gameObject->activeSelf());
    EXPECT_EQ(parts.fade->transform()->parent(), hud->resource_UI.popupParent);
    EXPECT_EQ(Records().links.hud, hud);

    // Builds a second HUD while the first is alive, to check that the instance is not replaced.
    content::Hud second =
        content::BuildHud(content::HudStyle::Load(content::HudStyle::DefaultFile(), "English"));
    EXPECT_EQ(UIManager::instance, hud) << "a later HUD does not take over a live one";
    engine::GameObject::Destroy(hud->gameObject);
    Seconds(0.05f);
    // Destroying the live HUD clears both the instance and the link in the records. The second
    // HUD, though it still exists, does not move up into the free place.
    EXPECT_EQ(UIManager::instance, nullptr);
    EXPECT_EQ(Records().links.hud, nullptr);
    (void)second;
}

TEST_F(HudInstance, AReloadedSceneMakesItsNewHudTheInstance) {
    Start();
    UIManager* first = UIManager::instance;
    ASSERT_NE(first, nullptr);
    // The first HUD must have been brought in, otherwise the check that the new one has not been
    // would prove nothing about the reload.
    ASSERT_TRUE(first->Interfaced());
    // The new HUD may be made where the old one was freed, so the old one is told by its life.
    std::weak_ptr<void> firstLife = first->gameObject->LifeToken();
    // The checks follow without running a frame, so the old HUD must be freed and the new one
    // registered by the time this returns.
    engine.scenes().LoadImmediately(content::kGameScene);
    ASSERT_NE(UIManager::instance, nullptr);
    EXPECT_TRUE(firstLife.expired());
    EXPECT_FALSE(UIManager::instance->gameObject->IsDestroyed());
    EXPECT_FALSE(UIManager::instance->Interfaced()) << "the new HUD waits for its title";
    EXPECT_EQ(Records().links.hud, UIManager::instance);
}

// ---- the captions ----

std::string CaptionOf(engine::Component* widget) {
    engine::Text* text = widget->gameObject->GetComponentInChildren<engine::Text>(true);
    // A widget without a text gives an empty string, so the comparison fails with a readable
    // message instead of a crash. Returning std::string also makes EXPECT_EQ compare characters
    // and not pointers.
    return text ? text->text : "";
}

// One language with the captions expected in it. The stream operator makes gtest name a failing
// case by its language.
struct CaptionCase {
    const char* language;
    const char* setting;
    const char* board;
    const char* firstTab;
    friend std::ostream& operator<<(std::ostream& out, const CaptionCase& c) { return out << c.language; }
};

// A game whose saved player chose a language.
class HudCaptions : public GameTest, public testing::WithParamInterface<CaptionCase> {
protected:
    // The saved player file goes to the base constructor, so it is in place before Start runs. For
    // Korean the content is {"language": "Korean"}.
    HudCaptions()
        : GameTest({.files = {{LoadManager::kPlayerFile,
                               std::string(R"({"language": ")") + GetParam().language + R"("})"}}}) {}
};

TEST_P(HudCaptions, ThePlayersLanguageCaptionsTheHud) {
    const CaptionCase& c = GetParam();
    Start();
    content::Hud built = GameHud();
    ASSERT_NE(built.playMode, nullptr);
    // Guards tabs[0] below, which would be out of range on an empty vector.
    ASSERT_FALSE(built.tabs.empty());
    EXPECT_EQ(CaptionOf(built.playMode->setting), c.setting);
    EXPECT_EQ(CaptionOf(built.playMode->board), c.board);
    EXPECT_EQ(CaptionOf(built.tabs[0]), c.firstTab);
}

// Each row runs the test in a fresh fixture with its own saved file, so one language can't leak
// into the other.
INSTANTIATE_TEST_SUITE_P(Languages, HudCaptions,
                         testing::Values(CaptionCase{"English", "Settings", "Notice Board", "Houses"},
                                         CaptionCase{"Korean", "설정", "게시판", "주택"}));

}  // namespace
