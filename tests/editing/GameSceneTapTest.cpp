// The real game scene, headless: a click and a finger tap on a full house collect it through
// the camera rig, the HUD's UI ray cast and the house's collider.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "content/rig/CameraRig.h"
#include "economy/GameManager.h"
#include "economy/LoadManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "production/Builder.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Starts the whole game for each test and keeps plain pointers to the one house and the camera
// controller that the test works with.
class GameSceneTap : public testing::Test {
protected:
    GameSceneTap() {
        auto dir = std::filesystem::path(ISLAND_TEST_TMP) / "GameSceneTap";
        // Clears what an earlier run left in the data folder, so the game starts from the same
        // state each time.
        std::filesystem::remove_all(dir);
        app::Options options;
        options.dataDir = dir;
        options.seed = 7;
        engine = app::StartGame(options, 540, 960);
        LoadManager::instance->mapData.island.Add();  // the woodcutter's island is owned
        // The island is added first and then given 30 ticks before the house is looked up.
        Seconds(0.5f);
        house = GameManager::instance->island[0].builder;
        controller = GameManager::instance->components.cameraController;
    }
    void Seconds(float s) {
        // The product is cut to whole ticks: 0.05 seconds is 3 ticks.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine->Tick(1.f / 60);
    }
    // Centres the view on the house and waits for its bar to fill.
    Vector2 FullHouseOnScreen() {
        Vector3 at = house->gameObject->GetComponent<engine::Collider>()->WorldShape().center;
        // Only x and z come from the house; the height is taken as 0 before the view offset is
        // added, so the camera looks at the ground point under it.
        controller->targetCamera->transform()->SetPosition(Vector3{at.x, 0, at.z} + content::kViewOffset);
        // The limit of 3600 ticks, one minute of game time, ends the wait if the bar never fills;
        // the check below then reports it.
        for (int frame = 0; frame < 60 * 60 && fill() < 1; ++frame) engine->Tick(1.f / 60);
        EXPECT_EQ(fill(), 1);
        Vector3 s = controller->targetCamera->WorldToScreenPoint(at);
        return {s.x, s.y};
    }
    float fill() const { return house->oBJ.time_Fill->fillAmount(); }

    std::unique_ptr<engine::Engine> engine;
    Builder* house = nullptr;
    Controller* controller = nullptr;
};

TEST_F(GameSceneTap, AClickAndAFingerTapCollectTheFullHouse) {
    // The constructor cannot use fatal assertions, so its lookups are checked here before anything
    // goes through the pointers.
    ASSERT_NE(house, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(house->gameObject->activeInHierarchy());

    Vector2 p = FullHouseOnScreen();
    EXPECT_FALSE(Controller::IsPointerOverUIObject(p)) << "nothing of the HUD covers the house";
    engine::Input::MouseMove(p);
    engine::Input::MouseButton(0, true);
    // Ticks run between press and release so that the game sees them in different frames.
    Seconds(0.05f);
    engine::Input::MouseButton(0, false);
    Seconds(0.05f);
    EXPECT_LT(fill(), 1) << "the click collected";

    // Waits for a full bar again, so the drop checked below can only come from the tap, and works
    // out the screen point anew.
    p = FullHouseOnScreen();
    engine::Input::FingerDown(0, p);
    Seconds(0.05f);
    engine::Input::FingerUp(0, p);
    Seconds(0.05f);
    EXPECT_LT(fill(), 1) << "the tap collected";
}

}  // namespace
