// The follow camera's trips on the real camera rig and touch controller, stepped at 8 frames a
// second so that the one-second steps fall exactly on frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/rig/CameraRig.h"
#include "economy/CSVReader.h"
#include "economy/EconomyFixture.h"
#include "economy/scene/GetCamera.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/PinchCamera.h"
#include "engine/Time.h"
#include "engine/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace {

using engine::Vector3;

// One eighth is exact in binary, so adding it up brings no rounding and the tests can compare
// times with EXPECT_EQ.
constexpr float kDt = 0.125f;

class Host : public engine::Component {};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraHandoverTest : public EngineTest {
protected:
    // The rig has to exist before cam can take its cameras, and those fields are filled before
    // Bind is called. The height is read after one frame, so the expected positions use the value
    // the running rig has.
    CameraHandoverTest() {
        rig = content::BuildCameraRig();
        controller = rig.controller;
        host = engine::GameObject::Create("Game Manager")->AddComponent<Host>();
        cam.main_Camera = rig.main_Camera;
        cam.follow_Camera = rig.follow_Camera;
        cam.pinchCamera = rig.pinchCamera;
        cam.Bind(*host, controller, houses);
        spot = engine::GameObject::Create("Spot")->transform();
        spot->SetPosition({50, 0, -30});
        Frames(1, kDt);
        mainHeight = rig.main_Camera->transform()->position().y;
    }

    double Now() const { return engine::Time::time(); }
    // Stops within half a frame of the end instead of testing for equality, so a small rounding
    // error in the seconds cannot add or drop a frame. RunFor(1) runs 8 frames: at 0.875 s the
    // limit of 0.9375 s is not yet reached, at 1 s it is passed.
    void RunFor(double seconds) {
        double end = Now() + seconds;
        while (Now() < end - kDt / 2) Frames(1, kDt);
    }
    bool FollowActive() const { return rig.follow_Camera->gameObject->activeSelf(); }
    // Where the main and target cameras must stand to look at a point. The point's height is
    // ignored and the main camera's own is kept: the spot at (50, 0, -30) gives (-160, mainHeight,
    // 180).
    Vector3 HandedOverTo(Vector3 looked) const { return {looked.x - 210, mainHeight, looked.z + 210}; }

    content::CameraRig rig;
    Controller* controller = nullptr;
    std::vector<Builder*> houses;
    Host* host = nullptr;
    GetCamera cam;
    engine::Transform* spot = nullptr;
    float mainHeight = 0;
};

TEST_F(CameraHandoverTest, FollowFliesHandsBackAndFreesTheControllerTwoSecondsLater) {
    double began = Now();
    double actionAt = -1;
    cam.FollowCam(60, spot, [&] { actionAt = Now(); });
    // These checks run before any frame, so FollowCam itself must turn the follow camera on and
    // the controller off; work left for the next frame would fail here.
    EXPECT_FALSE(controller->enabled()) << "the player cannot drag while the camera flies";
    EXPECT_TRUE(FollowActive());
    EXPECT_EQ(rig.follow_Camera->lens.orthographicSize, 60);
    EXPECT_EQ(rig.follow_Camera->follow(), spot);

    double enabledAt = -1;
    while (Now() < began + 3) {
        Frames(1, kDt);
        if (enabledAt < 0 && controller->enabled()) enabledAt = Now();
    }
    EXPECT_EQ(actionAt, began + 1);
    EXPECT_EQ(enabledAt, began + 2);
    EXPECT_FALSE(FollowActive());
    ExpectNear(rig.main_Camera->transform()->position(), HandedOverTo({50, 0, -30}), "main camera");
    // The controller glides the main camera towards the target camera, so both have to be moved; a
    // target camera left behind would pull the view away again.
    ExpectNear(rig.targetCamera->transform()->position(), HandedOverTo({50, 0, -30}), "target camera");
    EXPECT_EQ(rig.pinchCamera->zoom, 60);
}

TEST_F(CameraHandoverTest, TheHandOverHappensOneSecondIntoTheFollow) {
    Vector3 before = rig.main_Camera->transform()->position();
    cam.FollowCam(60, spot, {});
    // Seven frames, up to 0.875 s; the eighth, run below, is the one that hands over.
    RunFor(1 - kDt);
    ExpectNear(rig.main_Camera->transform()->position(), before,
               "the main camera waits while the view flies");
    EXPECT_EQ(rig.pinchCamera->zoom, 100);
    RunFor(kDt);
    ExpectNear(rig.main_Camera->transform()->position(), HandedOverTo({50, 0, -30}), "after 1 s");
    EXPECT_TRUE(FollowActive()) << "the follow camera holds for another second";
    EXPECT_FALSE(controller->enabled());
}

TEST_F(CameraHandoverTest, TheHandedBackViewStaysWhereItWasPut) {
    cam.FollowCam(60, spot, {});
    // The controller is back after 2 s, which leaves another 2 s in which a target camera in the
    // wrong place would drag the view off.
    RunFor(4);
    ExpectNear(rig.main_Camera->transform()->position(), HandedOverTo({50, 0, -30}), "no glide back");
}

TEST_F(CameraHandoverTest, WithoutACameraTheFlightIsSkippedButTheActionRuns) {
    LogCapture log;
    // Cleared after Bind, so the missing camera has to be noticed when the follow is asked for.
    cam.pinchCamera = nullptr;
    bool acted = false;
    cam.FollowCam(60, spot, [&] { acted = true; });
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(FollowActive());
    EXPECT_EQ(log.errors.size(), 1u);
    RunFor(1);
    EXPECT_TRUE(acted) << "the action carries the game's own change, a minion or a building";
}

TEST_F(CameraHandoverTest, ShakeTurnsTheMainCameraNoiseOnAndOff) {
    engine::Transform* view = rig.mainCam->transform();
    // Gives the largest distance between the shown camera and the virtual one over 16 frames, or 2
    // s. A single frame could catch the noise near zero, so the peak is taken.
    auto wobble = [&] {
        float most = 0;
        for (int i = 0; i < 16; ++i) {
            Frames(1, kDt);
            most =
                std::max(most, Vector3::Distance(view->position(), rig.main_Camera->transform()->position()));
        }
        return most;
    };
    RunFor(3);  // the brain's first blend is over
    cam.Shake_Camera(0.5f);
    EXPECT_EQ(rig.main_Camera->noise.amplitudeGain, 0.5f);
    EXPECT_GT(wobble(), 0.01f);
    cam.Shake_Camera(0);
    EXPECT_EQ(wobble(), 0);
}

// ---- watch mode ------------------------------------------------------------------------------

class RecordingCard : public engine::Component, public WatchCard {
public:
    void GetCharacterInfo(const std::string& sprite, const std::string& name, const std::string& job,
                          const std::string& status, const std::string& status_1,
                          const std::string& status_2) override {
        shown = {sprite, name, job, status, status_1, status_2};
    }
    // Stays empty until a card is filled, which is how the tests tell that none was shown.
    std::vector<std::string> shown;
};

class WatchTest : public CameraHandoverTest {
protected:
    WatchTest() {
        CSVReader::Enable("English");
        hud = engine::GameObject::Create("HUD")->AddComponent<UIManager>();
        engine::GameObject* play = engine::GameObject::Create("Play");
        engine::GameObject* watch = engine::GameObject::Create("Watch");
        card = watch->AddComponent<RecordingCard>();
        // Sized before Layout runs, because Layout takes a reference to an element and a later
        // resize could move the elements. ModeInit comes last, when both layouts are filled in.
        hud->modes.resize(2);
        Layout(hud->modes[0], UIManager::play, play);
        Layout(hud->modes[1], UIManager::watch, watch);
        hud->ModeInit();
    }

    static engine::RectTransform* Rect(const char* name, engine::GameObject* parent) {
        engine::GameObject* object =
            engine::GameObject::CreateWith<engine::RectTransform>(name, parent->transform());
        return static_cast<engine::RectTransform*>(object->transform());
    }
    static void Layout(UIManager::UIMode& layout, const char* name, engine::GameObject* panel) {
        layout.name = name;
        layout.ui_Parent = panel;
        layout.topUI = Rect("Top", panel);
        layout.botUI = Rect("Bottom", panel);
    }

    // Watch mode on a villager standing at the spot, entered through the HUD.
    void Watch(int number) {
        // The callback runs inside the call, so the HUD is on the watch layout by the time the
        // card is filled. The number picks the row of the language table, and "Rabbit" becomes the
        // card's first text.
        cam.WatchCam(40, spot, [this] { hud->WatchMode(); }, {number, "Rabbit"});
    }

    UIManager* hud = nullptr;
    RecordingCard* card = nullptr;
};

TEST_F(WatchTest, WatchFollowsTheVillagerAndLeavesTheControllerOn) {
    Watch(0);
    EXPECT_TRUE(FollowActive());
    EXPECT_EQ(rig.follow_Camera->lens.orthographicSize, 40);
    EXPECT_EQ(rig.follow_Camera->follow(), spot);
    // Well past the two seconds after which FollowCam would have freed the controller and switched
    // the follow camera off, so such a timer would show here.
    RunFor(5);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(FollowActive()) << "watch mode keeps following until it is left";
}

TEST_F(WatchTest, TheWatchCardShowsTheVillagersRowInOrder) {
    Watch(1);
    const CSVTable& texts = CSVReader::language;
    std::vector<std::string> expected{"Rabbit",
                                      texts.Text(1, "NAME"),
                                      texts.Text(1, "JOB"),
                                      texts.Text(1, "STATE"),
                                      texts.Text(1, "STATUS - 1"),
                                      texts.Text(1, "STATUS - 2")};
    EXPECT_EQ(card->shown, expected);
}

TEST_F(WatchTest, TheCardIsFilledOnlyOnTheWatchLayout) {
    cam.WatchCam(40, spot, {}, {0, "Rabbit"});
    EXPECT_TRUE(card->shown.empty()) << "the HUD stayed on the play layout";
    EXPECT_TRUE(FollowActive());
}

TEST_F(WatchTest, AVillagerWithoutATableRowLogsAndShowsNoCard) {
    LogCapture log;
    // A number without a row costs only the card and one logged error; the follow still starts.
    Watch(100000);
    EXPECT_TRUE(card->shown.empty());
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(FollowActive());
}

TEST_F(WatchTest, LeavingWatchModeTurnsBackAndHandsTheViewOver) {
    Watch(0);
    // Gives the follow camera time to arrive on the villager, since the hand-over is worked out
    // from where it stands.
    RunFor(1);
    // The player turned the view around the villager.
    rig.follow_Camera->transform()->SetEulerAngles({45, -100, 0});
    Vector3 looked = rig.follow_Camera->transform()->position();
    ExpectNear(looked, {50, 0, -30}, "the follow camera sits on the villager");
    float mainSize = rig.main_Camera->lens.orthographicSize;

    cam.WatchActiveSelf();
    RunFor(0.5);
    // Halfway through the one-second return the size is the mean of both ends: going from 40 to a
    // main size of 100, it would be 70.
    EXPECT_NEAR(rig.follow_Camera->lens.orthographicSize, (40 + mainSize) / 2, 1e-3f) << "linear";
    EXPECT_TRUE(FollowActive());
    RunFor(0.5);
    EXPECT_FALSE(FollowActive());
    ExpectNear(rig.follow_Camera->transform()->eulerAngles(), Vector3{45, 135, 0}, "back at the view angle");
    EXPECT_NEAR(rig.follow_Camera->lens.orthographicSize, mainSize, 1e-4f);
    ExpectNear(rig.main_Camera->transform()->position(), HandedOverTo(looked), "main camera");
    ExpectNear(rig.targetCamera->transform()->position(), HandedOverTo(looked), "target camera");
}

TEST_F(WatchTest, LeavingWhenNotWatchingDoesNothing) {
    Vector3 before = rig.main_Camera->transform()->position();
    cam.WatchActiveSelf();
    // Twice as long as the return takes, so a hand-over started by mistake would have finished.
    RunFor(2);
    EXPECT_FALSE(FollowActive());
    ExpectNear(rig.main_Camera->transform()->position(), before, "unchanged");
}

}  // namespace
