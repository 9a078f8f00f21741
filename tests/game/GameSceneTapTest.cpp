// The real game scene, headless: a click and a finger tap on a full house collect it through
// the camera rig, the HUD's UI ray cast and the house's collider.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "content/rig/CameraRig.h"
#include "economy/scene/GameManager.h"
#include "economy/LoadManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "production/Builder.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class GameSceneTap : public testing::Test {
protected:
    void SetUp() override {
        auto dir = std::filesystem::path(ISLAND_TEST_TMP) / "GameSceneTap";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        OwnTheFirstIsland(dir);
        app::Options options;
        options.dataDir = dir;
        options.seed = 7;
        engine = app::StartGame(options, 540, 960);
        // However the game boots, the game scene's house is raised within a few seconds.
        for (int frame = 0; frame < 30 * 60 && !RaisedHouse(); ++frame) engine->Tick(1.f / 60);
        house = RaisedHouse();
        ASSERT_NE(house, nullptr) << "no raised house in the game scene";
        controller = GameManager::instance->components.cameraController;
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->targetCamera, nullptr);
    }
    // A save in which the woodcutter's island is bought.
    static void OwnTheFirstIsland(const std::filesystem::path& dir) {
        LoadManager records{engine::DataFolder(dir), "English"};
        records.Load_Data();
        records.Load_MapData();
        ASSERT_TRUE(records.mapData.island.Add());
        ASSERT_TRUE(records.Save_MapData());
    }
    static Builder* RaisedHouse() {
        GameManager* manager = GameManager::instance;
        if (!manager || manager->island.empty()) return nullptr;
        Builder* house = manager->island[0].builder;
        return house && house->gameObject->activeInHierarchy() ? house : nullptr;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine->Tick(1.f / 60);
    }
    // Centres the view on the house and waits for its bar to fill.
    Vector2 FullHouseOnScreen() {
        Vector3 at = house->gameObject->GetComponent<engine::Collider>()->WorldShape().center;
        controller->targetCamera->transform()->SetPosition(Vector3{at.x, 0, at.z} + content::kViewOffset);
        for (int frame = 0; frame < 60 * 60 && fill() < 1; ++frame) engine->Tick(1.f / 60);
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

    std::unique_ptr<engine::Engine> engine;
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
