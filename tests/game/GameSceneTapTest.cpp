// The real game scene, headless: a click and a finger tap on a full house collect it through
// the camera rig, the HUD's UI ray cast and the house's collider.

#include <gtest/gtest.h>

#include "content/rig/CameraRig.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "support/GameTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class GameSceneTap : public GameTest {
protected:
    GameSceneTap() : GameTest({.width = 540, .height = 960, .seed = 7}) {}
    // The woodcutter's island is bought; the title stays, as the player meets it.
    void SetUp() override {
        Start({.islands = 1, .title = true});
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
    float fill() const { return house->oBJ.time_Fill->fillAmount(); }

    Builder* house = nullptr;
    Controller* controller = nullptr;
};

TEST_F(GameSceneTap, AClickAndAFingerTapCollectTheFullHouse) {
    Vector2 p = FullHouseOnScreen();
    // The title screen takes the first taps; they reach no house.
    for (int tap = 0; tap < 5 && Controller::IsPointerOverUIObject(p); ++tap) {
        Click(p);
        Seconds(2);
        ASSERT_EQ(fill(), 1) << "a tap on the title collected";
    }
    ASSERT_FALSE(Controller::IsPointerOverUIObject(p)) << "nothing of the HUD covers the house";
    Click(p);
    EXPECT_LT(fill(), 1) << "the click collected";

    p = FullHouseOnScreen();
    engine::Input::FingerDown(0, p);
    Seconds(0.05f);
    engine::Input::FingerUp(0, p);
    Seconds(0.05f);
    EXPECT_LT(fill(), 1) << "the tap collected";
}

}  // namespace
