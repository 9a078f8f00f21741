#include "content/GameContent.h"

#include "content/SceneBoot.h"
#include "content/build/BuildMode.h"
#include "content/hud/HudContent.h"
#include "content/meshes/IslandMeshes.h"
#include "content/pools/AudioContent.h"
#include "content/pools/PoolContent.h"
#include "content/quests/QuestContent.h"
#include "content/rewards/RewardTemplates.h"
#include "content/rig/CameraRig.h"
#include "content/scene/GameWorld.h"
#include "content/scene/SceneLayout.h"
#include "content/scene/SceneLighting.h"
#include "content/scene/UpgradePanelWidget.h"
#include "content/screens/ScreenContent.h"
#include "content/tutorial/TutorialTemplates.h"
#include "content/villagers/GarbageTemplates.h"
#include "content/villagers/ShopTemplate.h"
#include "content/villagers/VillagerTemplates.h"
#include "economy/LoadManager.h"
#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "publisher/AdsManager.h"
#include "publisher/CPButton.h"
#include "publisher/EventsManager.h"
#include "ui/PlayMode.h"
#include "ui/UIManager.h"
#include "villagers/Chair.h"

namespace content {

namespace {

// The records outlive the scene: made on the first load only, then kept across loads.
void EnsurePersistence() {
    if (LoadManager::instance) return;
    engine::GameObject::Create("LoadManager")->AddComponent<LoadManager>();
}

CameraRig BuildRig(const SceneLayout& layout) {
    CameraRig rig = BuildCameraRig(RigSettingsFor(layout));
    // The world panels are seen in the play layout, which starts the game.
    int ui = engine::LayerMask::NameToLayer(UIManager::uiLayer);
    rig.mainCam->cullingMask = rig.mainCam->cullingMask | (1 << ui);
    return rig;
}

// In the order the components find each other when they wake: the records, the sound, the
// pools, the HUD (which hands the dimming image to the pools), the cameras, the world, the
// game manager over all of them, and last the start-up that hands the screen to the HUD.
void BuildGameScene(engine::Engine& engine) {
    engine.renderSettings.backgroundColor = kDeepSeaColor;
    engine.renderSettings.seaLevel = kSeaLevel;
    SceneLayout layout = LoadSceneLayout();
    RegisterSceneLayers(layout);
    EnsurePersistence();
    quests::EnsureMainQuest();
    BuildAudioManager();
    BuildManagers();
    RegisterScreenTemplates();
    villagers::RegisterShopTemplate();
    villagers::RegisterGarbageTemplates();
    rewards::RegisterRewardTemplates();
    tutorial::RegisterTutorialTemplates();
    Hud hud = BuildHud();
    if (hud.manager) villagers::WireShopButton(hud.manager->resource_UI.ticket_Icon);
    // The cross-promotion button rides the play layout's right column, above the hammer.
    Quillory::CPButton::Build(hud.playMode->r_Mid, {-15, 190}, {0.5f, 0.5f});
    CameraRig rig = BuildRig(layout);
    hud.manager->cameraController = rig.controller;
    GameWorld world = BuildIslands(layout, rig.pinchCamera);
    WireIslandSigns(world);
    UpgradePanel* upgradePanel = BuildUpgradePanel(hud.playPanel);
    villagers::RegisterVillagerTemplates();
    GameManager* manager = BuildGameManager(world, upgradePanel, &rig);
    quests::WireQuestRedDot(*manager, hud.playMode ? hud.playMode->quest : nullptr);
    // After the game manager, so that what was built stands again once the islands are up.
    BuildBuildMode(hud, world, rig, layout);
    // The benches join the game manager's seat list as they wake.
    for (engine::Transform* bench : world.benches) bench->gameObject->AddComponent<Chair>();
    LightTheScene(*manager, world, engine.renderSettings);
    // The publisher's components of the scene; the ads register their tutorial-cleared step.
    engine::GameObject::Create("EventsManager")->AddComponent<Quillory::EventsManager>();
    engine::GameObject::Create("AdsManager")->AddComponent<Quillory::AdsManager>();
    engine::GameObject::Create("SceneBoot")->AddComponent<SceneBoot>();
}

}  // namespace

void RegisterGameContent(engine::Engine& engine) {
    engine.scenes().Register(kGameScene, [&engine] { BuildGameScene(engine); });
}

}  // namespace content
