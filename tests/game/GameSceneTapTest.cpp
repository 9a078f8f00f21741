// The real game scene, headless: a click and a finger tap on a full house collect it through
// the camera rig, the HUD's UI ray cast and the house's collider, on the frames they should.

#include <gtest/gtest.h>

#include "content/rig/CameraRig.h"
#include "economy/Managers.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "support/GameTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class GameSceneTap : public GameTest {
protected:
    GameSceneTap() : GameTest({.width = 540, .height = 960, .seed = 7}) {}
    // The woodcutter's island is bought; the title stays, as the player meets it.
    void SetUp() override {
        // A game with an island bought is past the tutorial.
        Start({.islands = 1, .title = true, .settings = {{"Tutorial_Clear", 1}}});
        ASSERT_TRUE(RunUntil([] { return RaisedHouse() != nullptr; }, 30))
            << "no raised house in the game scene";
        house = RaisedHouse();
        controller = manager->components.cameraController;
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->targetCamera, nullptr);
    }
    static Builder* RaisedHouse() {
        GameManager* manager = GameManager::instance;
        if (!manager || manager->island.empty()) return nullptr;
        Builder* house = manager->island[0].builder;
        return house && house->gameObject->activeInHierarchy() ? house : nullptr;
    }
    // Centres the view on the house and waits for its bar to fill.
    Vector2 FullHouseOnScreen() {
        Vector3 at = house->gameObject->GetComponent<engine::Collider>()->WorldShape().center;
        controller->targetCamera->transform()->SetPosition(Vector3{at.x, 0, at.z} + content::kViewOffset);
        for (int frame = 0; frame < 60 * 60 && fill() < 1; ++frame) Frames(1);
        EXPECT_EQ(fill(), 1);
        Vector3 s = controller->targetCamera->WorldToScreenPoint(at);
        return {s.x, s.y};
    }
    void Click(Vector2 p) {
        engine::Input::MouseMove(p);
        engine::Input::MouseButton(0, true);
        Seconds(0.05f);
        engine::Input::MouseButton(0, false);
        Seconds(0.05f);
    }
    // The title screen takes the first taps; they reach no house.
    void TapPastTheTitle(Vector2 p) {
        for (int tap = 0; tap < 5 && Controller::IsPointerOverUIObject(p); ++tap) {
            Click(p);
            Seconds(2);
            ASSERT_EQ(fill(), 1) << "a tap on the title collected";
        }
        ASSERT_FALSE(Controller::IsPointerOverUIObject(p)) << "nothing of the HUD covers the house";
    }
    float fill() const { return house->oBJ.time_Fill->fillAmount(); }

    Builder* house = nullptr;
    Controller* controller = nullptr;
};

TEST_F(GameSceneTap, AClickAndAFingerTapCollectTheFullHouse) {
    Vector2 p = FullHouseOnScreen();
    TapPastTheTitle(p);
    Click(p);
    EXPECT_LT(fill(), 1) << "the click collected";

    p = FullHouseOnScreen();
    engine::Input::FingerDown(0, p);
    Seconds(0.05f);
    engine::Input::FingerUp(0, p);
    Seconds(0.05f);
    EXPECT_LT(fill(), 1) << "the tap collected";
}

// The tap is handled in the update phase of the frame the finger lifts; the pulse it starts
// counts from the next frame, as a wait would: the coins go out after exactly 0.25 s and the
// bar starts again after 0.5 s.
TEST_F(GameSceneTap, ATappedHouseSendsItsCoinsOnFrameFifteenAndRestartsItsBarOnFrameThirty) {
    TapPastTheTitle(FullHouseOnScreen());
    Vector2 p = FullHouseOnScreen();
    const auto& coins = DarazaZorude::Managers::instance->poolDictionary[DarazaZorude::Managers::pool_Gold];
    const std::size_t free = coins.size();
    const std::shared_ptr<engine::Sequence> fullCycle = house->resource_Sequence;  // kept: no reuse
    engine::Input::FingerDown(0, p);
    Frames(1);
    engine::Input::FingerUp(0, p);
    Frames(1);
    ASSERT_EQ(fill(), 0) << "the tap collected on the frame the finger lifted";
    const unsigned long long tapFrame = engine::Time::frameCount();
    unsigned long long coinsOut = 0, restarted = 0;
    for (int frame = 0; frame < 45; ++frame) {
        Frames(1);
        const unsigned long long after = engine::Time::frameCount() - tapFrame;
        if (!coinsOut && coins.size() < free) coinsOut = after;
        if (!restarted && house->resource_Sequence != fullCycle) restarted = after;
    }
    EXPECT_EQ(coinsOut, 15u);
    EXPECT_EQ(restarted, 30u);
}

}  // namespace
