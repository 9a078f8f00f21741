#include "content/GameContent.h"

#include "content/SceneBoot.h"
#include "content/hud/HudContent.h"
#include "content/pools/AudioContent.h"
#include "content/pools/PoolContent.h"
#include "content/rig/CameraRig.h"
#include "content/scene/GameWorld.h"
#include "content/scene/SceneLayout.h"
#include "content/scene/UpgradePanelWidget.h"
#include "economy/CSVReader.h"
#include "economy/GetCamera.h"
#include "economy/LoadManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/SceneManager.h"
#include "ui/UIManager.h"

namespace content {

namespace {

constexpr engine::Vector3 kSunAngles{55, -30, 0};

// The records outlive the scene: made on the first load only, then kept across loads.
void EnsurePersistence() {
    if (LoadManager::instance) return;
    engine::GameObject::Create("LoadManager")->AddComponent<LoadManager>();
}

CameraRig BuildRig(const SceneLayout& layout) {
    CameraRigSettings settings;
    CameraBounds bounds = BoundsForLookArea(layout.lookArea);
    settings.min_X = bounds.min_X;
    settings.max_X = bounds.max_X;
    settings.min_Z = bounds.min_Z;
    settings.max_Z = bounds.max_Z;
    CameraRig rig = BuildCameraRig(settings);
    // The world panels are seen in the play layout, which starts the game.
    int ui = engine::LayerMask::NameToLayer(UIManager::uiLayer);
    rig.mainCam->cullingMask = rig.mainCam->cullingMask | (1 << ui);
    return rig;
}

// The sun the day and night cycle dims and tints, high over the islands, in the look of
// assets/daynight.json.
void LightTheDay(GameManager& manager) {
    DayNightLook look = LoadDayNightLook(CSVReader::AssetsFolder() / "daynight.json");
    engine::GameObject* object = engine::GameObject::Create("Sun");
    object->transform()->SetEulerAngles(kSunAngles);
    auto* sun = object->AddComponent<engine::Light>(engine::LightType::Directional);
    sun->color = look.sun.day;
    manager.cam.main_Light = sun;
    manager.cam.SetLook(look);
}

// In the order the components find each other when they wake: the records, the sound, the
// pools, the HUD (which hands the dimming image to the pools), the cameras, the world, the
// game manager over all of them, and last the start-up that hands the screen to the HUD.
void BuildGameScene(engine::Engine& engine) {
    engine.renderSettings.backgroundColor = kDeepSeaColor;
    SceneLayout layout = LoadSceneLayout();
    RegisterSceneLayers(layout);
    EnsurePersistence();
    BuildAudioManager();
    BuildManagers();
    Hud hud = BuildHud();
    CameraRig rig = BuildRig(layout);
    hud.manager->cameraController = rig.controller;
    GameWorld world = BuildIslands(layout, rig.pinchCamera);
    UpgradePanel* upgradePanel = BuildUpgradePanel(hud.playPanel);
    LightTheDay(*BuildGameManager(world, upgradePanel, &rig));
    engine::GameObject::Create("SceneBoot")->AddComponent<SceneBoot>();
}

}  // namespace

void RegisterGameContent(engine::Engine& engine) {
    engine.scenes().Register(kGameScene, [&engine] { BuildGameScene(engine); });
}

}  // namespace content
