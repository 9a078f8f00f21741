// The way into the game as the app starts it: the splash, the loading screen, the game scene's
// title and the first tap that brings the HUD; and the splash's loader on its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/boot/BootScenes.h"
#include "economy/scene/GameManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/PinchCamera.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/VirtualCamera.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "support/TestSupport.h"
#include "ui/AsyncSceneTransfer.h"
#include "ui/LoadScene.h"
#include "ui/TitleEffect.h"
#include "ui/UIManager.h"

namespace {

// One frame at 60 a second. The loader tests tick their own engine by this step, while the title
// tests run the whole game through GameTest and use the step only to allow for the frame on which
// the bar has not yet moved.
constexpr float kStep = 1.f / 60.f;

std::filesystem::path CleanDir(const std::string& part) {
    return CleanTestFolder("title", part);
}

// The reference points into the active scene, so compare it at once and do not hold it across a
// scene change.
const std::string& ActiveScene() {
    return engine::SceneManager::Current()->GetActiveScene()->name;
}

// The game as the app starts it, on an upright phone screen, with its title.
class TitleFlowTest : public GameTest {
protected:
    TitleFlowTest() : GameTest({.seed = 5}) {}

    // Gives back a bool so that the test itself can wrap it in ASSERT_TRUE: a fatal assertion in
    // here would only leave this helper, and the test would run on.
    bool RunToTitle(const GameStart& start = {.title = true}) {
        Build(start);
        return ActiveScene() == content::kGameScene;
    }
    void Tap(engine::Vector2 at = {540, 960}) { FingerTap(at); }
    static bool HudBuilt() { return HudIn(); }
};

TEST_F(TitleFlowTest, TheSplashLeadsToTheLoadingScreenWhichShowsItsBarForTwoSeconds) {
    // The fixture's constructor has already booted the app, so the splash is up before anything is
    // built.
    EXPECT_EQ(ActiveScene(), content::kSplashScene);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == content::kLoadScene; }));
    double loadingFrom = engine::Time::time();
    EXPECT_GT(loadingFrom, 1.5) << "the logo shows before the loading screen is let in";
    // The splash object outlives its own scene: it is still found once the loading scene is
    // active.
    EXPECT_NE(engine::GameObject::Find("Quillory Splash"), nullptr) << "the splash fades out over it";

    auto* bar = engine::GameObject::Find("Progress Bar")->GetComponent<engine::Slider>();
    ASSERT_NE(bar, nullptr);
    Seconds(0.5);
    // After 0.5 s the bar has had one frame less to fill, so about 0.483 is expected.
    EXPECT_NEAR(bar->value(), 0.5 - kStep, 0.02) << "one bar a second, from the frame after it starts";
    Seconds(0.3);
    EXPECT_EQ(engine::GameObject::Find("Quillory Splash"), nullptr) << "gone once it has faded";

    // Carries on from the loading screen already running, so the 0.8 s spent above counts towards
    // the two seconds.
    ASSERT_TRUE(RunToTitle());
    double shown = engine::Time::time() - loadingFrom;
    EXPECT_GE(shown, 2.0);
    EXPECT_LT(shown, 2.2) << "a load that is ready at once still shows the bar for about 2 s";
}

TEST_F(TitleFlowTest, OnlyTheFirstTapAfterTheFadeInStartsTheGame) {
    ASSERT_TRUE(RunToTitle());
    Frames(1);
    ASSERT_NE(Title(), nullptr);
    double titleFrom = engine::Time::time();
    for (double at : {0.5, 2.0, 3.5}) {
        // Waits only for what is left until the wanted moment, so time used by earlier taps does
        // not add up: for 2.0 it runs about 1.5 s, less whatever the tap at 0.5 took.
        Seconds(at - (engine::Time::time() - titleFrom));
        Tap();
        EXPECT_FALSE(Title()->AcceptsTap()) << at;
        EXPECT_NE(Title(), nullptr) << "a tap at " << at << " s of the fade-in does nothing";
    }
    // Just past the fade-in, counted from the same start as the early taps.
    Seconds(4.1 - (engine::Time::time() - titleFrom));
    ASSERT_TRUE(Title()->AcceptsTap());
    EXPECT_FALSE(HudBuilt());

    Tap();
    EXPECT_FALSE(Title()->AcceptsTap()) << "the first tap is the only one";
    double tapped = engine::Time::time();
    Tap();  // a second tap while it fades out changes nothing
    ASSERT_TRUE(RunUntil(HudBuilt, 1));
    // Measured from the first tap, so the HUD must arrive half a second after it in spite of the
    // second one.
    EXPECT_NEAR(engine::Time::time() - tapped, 0.5, 0.05) << "the HUD comes in as the title has faded";
    // The title may still exist on the frame the HUD arrives; it has to be gone one frame later.
    Frames(1);
    EXPECT_EQ(Title(), nullptr);
    EXPECT_EQ(UIManager::instance->resource_UI.current_Gold->text, "0");
    int ui = engine::LayerMask::NameToLayer(UIManager::uiLayer);
    EXPECT_TRUE(engine::LayerMask(engine::Camera::main()->cullingMask).Contains(ui))
        << "the world panels show";
}

TEST_F(TitleFlowTest, TheCameraGlidesInAndOnlyThenThePlayerCanZoom) {
    ASSERT_TRUE(RunToTitle());
    engine::PinchCamera* pinch = GameManager::instance->cam.pinchCamera;
    engine::VirtualCamera* lens = pinch->virtualCamera;
    // Read before the first frame, while the main camera still has its play size. One frame later
    // the title has opened the view wide, and this value is what the glide must end on.
    float playSize = engine::Camera::main()->orthographicSize;
    Frames(1);
    float opening = lens->lens.orthographicSize;
    EXPECT_GT(opening, playSize * 1.5f) << "the view opens wide";
    EXPECT_FALSE(pinch->enabled());
    Seconds(1.25);
    // Halfway through a linear 2.5 s glide the size is the mean of both ends: from 30 to 10 it
    // would be 20.
    EXPECT_NEAR(lens->lens.orthographicSize, (opening + playSize) / 2, 1.5f) << "linear over 2.5 s";
    EXPECT_FALSE(pinch->enabled());
    // Brings the total to 2.55 s, just past the end of the glide. The size must then equal the
    // play size and not merely come near it, and zooming is allowed from there.
    Seconds(1.3);
    EXPECT_FLOAT_EQ(lens->lens.orthographicSize, playSize);
    EXPECT_TRUE(pinch->enabled());
}

// Stored tutorial progress, and whether a guide should appear once the title has gone. The printed
// form names the case in a failure.
struct GuideCase {
    int clear, level;
    bool shown;
    friend std::ostream& operator<<(std::ostream& out, const GuideCase& c) {
        return out << "clear " << c.clear << ", level " << c.level;
    }
};

class TutorialGuide : public TitleFlowTest, public testing::WithParamInterface<GuideCase> {};

TEST_P(TutorialGuide, FollowsTheTitleWhileTheTutorialIsOpen) {
    const GuideCase c = GetParam();
    std::string guide = TitleEffect::kTutorialFolder + std::to_string(c.level);
    // Registered before the title runs, under the path built from this case's level. Every case
    // registers one, so when no guide appears it is because none was asked for, not because the
    // lookup failed.
    engine::Resources::Register(
        guide, [](engine::Transform* parent) { return engine::GameObject::Create("Guide", parent); });
    ASSERT_TRUE(RunToTitle(
        {.title = true,
         .settings = {{TitleEffect::kTutorialClear, c.clear}, {TitleEffect::kTutorialLevel, c.level}}}));
    ASSERT_TRUE(RunUntil([] { return Title() && Title()->AcceptsTap(); }, 5));
    Tap();
    ASSERT_TRUE(RunUntil(HudBuilt, 1));
    engine::GameObject* shown = engine::GameObject::Find("Guide");
    EXPECT_EQ(shown != nullptr, c.shown);
    if (shown) {
        // The guide has to hang under the UI manager, not loose in the scene.
        EXPECT_EQ(shown->transform()->parent(), UIManager::instance->transform());
    }
}

// Only an uncleared tutorial at level 0 brings a guide here: level 2 has none at the title, and a
// cleared tutorial shows none even at level 0.
INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialGuide,
                         testing::Values(GuideCase{0, 0, true}, GuideCase{0, 2, false},
                                         GuideCase{1, 0, false}));

// The splash's loader alone, over a build list with a scene that is not there.
class SceneTransferTest : public ::testing::Test {
protected:
    SceneTransferTest() : engine(engine::EngineOptions{CleanDir("engine"), 1}) {
        engine.scenes().Register("First", [] {});
        engine.scenes().Register("Next", [] { engine::GameObject::Create("In Next"); });
        // Transfer's index counts into this list: 0 is First, 1 is Missing, which is listed but
        // never registered, and 2 is Next.
        engine.scenes().SetBuildScenes({"First", "Missing", "Next"});
        engine.scenes().LoadImmediately("First");
    }
    AsyncSceneTransfer* Transfer(int index) {
        engine::GameObject* object = engine::GameObject::Create("Splash");
        // Kept inactive until sceneIndex is set, so the component does not come to life with its
        // default index.
        object->SetActive(false);
        auto* transfer = object->AddComponent<AsyncSceneTransfer>();
        transfer->sceneIndex = index;
        object->SetActive(true);
        engine.Tick(kStep);  // it starts on its first frame
        return transfer;
    }
    // Belongs to the fixture, which gtest builds anew for each test, so no scene or object carries
    // over.
    engine::Engine engine;
};

TEST_F(SceneTransferTest, HoldsTheLoadedSceneUntilTransfer) {
    AsyncSceneTransfer* transfer = Transfer(2);
    ASSERT_NE(transfer->asyncOp, nullptr);
    for (int i = 0; i < 30; ++i) engine.Tick(kStep);
    // A finished load that is held back stays at 0.9; the rest comes only when the scene is let
    // in. Half a second of frames shows that it does not slip through by itself.
    EXPECT_FLOAT_EQ(transfer->asyncOp->progress, 0.9f);
    EXPECT_EQ(ActiveScene(), "First");
    transfer->Transfer();
    // The switch happens on the next frame, not inside Transfer.
    engine.Tick(kStep);
    EXPECT_EQ(ActiveScene(), "Next");
    EXPECT_NE(engine::GameObject::Find("In Next"), nullptr);
}

TEST_F(SceneTransferTest, SaysWhyNothingLoads) {
    struct Case {
        int index;
        engine::LogLevel level;
        std::string message;
    };
    // With three scenes listed, 3 is the first index past the end and -1 lies below the start, so
    // both are errors. Index 1 is in range but its scene cannot be found, which is only a warning.
    for (const Case& c : {Case{3, engine::LogLevel::Error, "Invalid scene is selected!"},
                          Case{-1, engine::LogLevel::Error, "Invalid scene is selected!"},
                          Case{1, engine::LogLevel::Warning, "Failed to find scene index 1"}}) {
        // Made before the loader starts, since the message comes during its first frame, and made
        // anew in each pass so that a line from the case before cannot satisfy this one.
        LogLines logged(c.level);
        AsyncSceneTransfer* transfer = Transfer(c.index);
        EXPECT_EQ(transfer->asyncOp, nullptr);
        EXPECT_NE(std::find(logged.lines.begin(), logged.lines.end(), c.message), logged.lines.end())
            << "index " << c.index;
        transfer->Transfer();  // nothing to let in
        engine.Tick(kStep);
        EXPECT_EQ(ActiveScene(), "First");
    }
}

}  // namespace
