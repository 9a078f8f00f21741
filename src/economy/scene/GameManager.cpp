/*
 * Sets up the game scene from the loaded save and plays the rise of a newly bought island. Awake
 * claims the single instance and hooks up its parts, and Start readies sound, waits and pools
 * before LoadData raises the owned islands and runs the start-up steps. New_World animates a
 * purchase, and CompleteIsland then brings in the house, the bridge and the next sale sign.
 * Components keeps the upgrade card aimed at a house and waits for gold through GoldCheck. Islands
 * are owned in order, so the owned count is also the index of the next one for sale.
 */
#include "economy/scene/GameManager.h"

#include "economy/AudioManager.h"
#include "economy/LoadManager.h"
#include "economy/PublicManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/PinchCamera.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "production/Builder.h"
#include "production/House_Effect.h"
#include "ui/UIManager.h"
#include "ui/UpgradePanel.h"
#include "ui/WorldIslandCanvas.h"
#include "villagers/DynamicObject.h"

using DarazaZorude::Managers;

namespace {

// Gives a reference into the live record, so each call sees the current gold. LoadManager must
// exist, as it is not tested here.
const Amount& PlayerGold() {
    return LoadManager::instance->player.resource.current_Gold;
}

// Moves an object to height y, keeping x and z.
void SetHeight(engine::GameObject* object, float y) {
    engine::Vector3 p = object->transform()->position();
    object->transform()->SetPosition({p.x, y, p.z});
}

}  // namespace

// ---- Island ----

void GameManager::Island::Active() {
    if (builder) builder->MinionSetting();
    if (canvas) canvas->gameObject->SetActive(false);
}

// Works from the save's count and not from this island: with 2 owned, the sign at index 2 appears.
// The count must already include the island just bought, or that island's own sign would come
// back.
void GameManager::Island::NextIsland() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    const int owned = manager->OwnedIslands();
    if (owned >= static_cast<int>(manager->island.size())) return;
    WorldIslandCanvas* sign = manager->island[static_cast<std::size_t>(owned)].canvas;
    if (!sign) return;
    // Shrunk before it is activated, so the sign grows in over 0.25 s instead of flashing up at
    // full size.
    sign->transform()->SetLocalScale({0, 0, 0});
    sign->gameObject->SetActive(true);
    engine::DOScale(sign->transform(), 1.0f, 0.25f);
}

// ---- GameManager ----

void GameManager::Awake() {
    // The first manager keeps the instance. Start and OnDestroy make the same test, so an ignored
    // one neither loads the scene nor clears what the first has set.
    if (instance && instance != this) {
        engine::LogError("GameManager: a second game manager in the scene is ignored");
        return;
    }
    instance = this;
    WorldIslandCanvas::purchase = this;
    cam.Bind(*this, components.cameraController, components.getBuilders);
    if (Managers::instance) Managers::instance->gameManager = this;
    HookVillagers();
    HookGarbage();
    HookQuests();
    HookRewardFlows();
    HookTutorial();
}

void GameManager::OnDestroy() {
    // Each shared pointer below is cleared only while it still points at this manager.
    if (instance != this) return;
    instance = nullptr;
    UnhookVillagers();
    UnhookGarbage();
    UnhookQuests();
    UnhookRewardFlows();
    UnhookTutorial();
    if (WorldIslandCanvas::purchase == this) WorldIslandCanvas::purchase = nullptr;
    // Start stored a callback here that captures this manager, so it must not outlive it.
    if (UIManager::instance) UIManager::instance->watchActiveSelf = nullptr;
    if (Managers::instance && Managers::instance->gameManager == this)
        Managers::instance->gameManager = nullptr;
}

void GameManager::Start() {
    if (instance != this) return;
    // The save is the one thing the scene cannot start without; missing sound or pools are logged
    // and the start goes on.
    if (!LoadManager::instance) {
        engine::LogError("GameManager: no saved game to load (LoadManager missing); the scene stays empty");
        return;
    }
    if (AudioManager::instance)
        AudioManager::instance->BGM(LoadManager::instance->player.sound);
    else
        engine::LogError("GameManager: no AudioManager; the game starts silent");
    // The slots of randomWait are empty until this runs, so it comes before LoadData wakes the
    // houses and the steps.
    PublicManager::Set();
    if (UIManager::instance) UIManager::instance->watchActiveSelf = [this] { cam.WatchActiveSelf(); };
    if (Managers::instance) {
        // Set again because Awake skips it when Managers did not exist yet; the link is then in
        // place before Init runs.
        Managers::instance->gameManager = this;
        Managers::instance->Init();
    } else {
        engine::LogError("GameManager: no object pools (Managers); nothing pooled will show");
    }
    LoadData();
}

int GameManager::OwnedIslands() const {
    // Without a LoadManager the player counts as owning no island.
    return LoadManager::instance ? LoadManager::instance->mapData.island.Count() : 0;
}

// Gives nullptr both for a number outside the list and for an island that has no house, so callers
// must test the result.
Builder* GameManager::IslandHouse(int number) {
    if (number < 0 || number >= static_cast<int>(island.size())) return nullptr;
    return island[static_cast<std::size_t>(number)].builder;
}

// The order matters: raising the islands fills getBuilders, which AimUpgradePanel reads to choose
// between hiding the card and aiming it, and the HumanSurface step needs the owned islands up.
void GameManager::LoadData() {
    const int owned = OwnedIslands();
    const int count = static_cast<int>(island.size());
    // With 2 of 5 islands owned, 0 and 1 rise and 2 to 4 sink.
    for (int i = 0; i < count; ++i) i < owned ? RaiseIsland(i) : SinkIsland(i);
    // Only the next island in order can be bought.
    if (owned < count) {
        if (WorldIslandCanvas* sign = island[static_cast<std::size_t>(owned)].canvas)
            sign->gameObject->SetActive(true);
    }
    RunStep(StartupStep::HumanSurface);
    RunStep(StartupStep::Villagers);
    AimUpgradePanel();
    RunStep(StartupStep::QuestRewards);
    cam.Setting();
    if (engine::Engine::Current()->settings().GetInt("Tutorial_Clear") == 1) {
        RandomRewardBox();
        RunStep(StartupStep::TutorialCleared);
    }
    RunStep(StartupStep::GarbageSpawner);
}

// HumanSurface runs once at load and twice more for each bought island, so an action registered
// for it must bear being repeated.
void GameManager::RunStep(StartupStep step) {
    if (LoadManager::instance) LoadManager::instance->startup.Run(step);
}

// Adds new listeners on each call, so a house may pass through only once: from RaiseIsland when it
// is owned at load, or from Add_GetBuilders when it is bought. A second call would make each event
// count twice.
void GameManager::FollowHouse(Builder* house) {
    house->upgraded.Add([this](Builder& upgraded) { OnHouseUpgraded(upgraded); });
    house->madeAutomatic.Add([this](Builder&) { components.Builder_Search(); });
    house->minionBought.Add([this](Builder&, int type) { AddMinion(type); });
    house->followCam = [this](float size, engine::Transform* target, std::function<void()> action) {
        FollowCam(size, target, std::move(action));
    };
}

// The new price is tested against the gold first, which may disable the button and start a wait;
// then the card is given the house's new figures, and last the island event goes out.
void GameManager::OnHouseUpgraded(Builder& house) {
    components.UpgradeButton(house.info.upgrade);
    if (UpgradePanel* panel = components.upgradePanel)
        panel->ChangeTarget(house.info.upgrade, house.info.name, house.info.level, house.info.sprite);
    IslandBuyEvent(house.info.islandNumber);
}

void GameManager::RaiseIsland(int i) {
    Island& one = island[static_cast<std::size_t>(i)];
    // An island left out here never enters getBuilders, so the upgrade card does not offer it.
    if (!one.parent || !one.builder) {
        engine::LogError("island " + std::to_string(i) +
                         " lacks its object group or its house; left as it is");
        return;
    }
    SetHeight(one.parent, 0);
    // The lookup gives a negative number for an unknown name, while 0 is a valid layer, hence the
    // test for >= 0.
    const int layer = engine::LayerMask::NameToLayer(kHumunSurfaceLayer);
    if (layer >= 0)
        one.parent->layer = layer;
    else
        engine::LogError(std::string("GameManager: no layer named \"") + kHumunSurfaceLayer + "\"");
    Builder* house = one.builder;
    house->gameObject->SetActive(true);
    // Indexed by island number without a bounds check, so the save must hold an entry for each
    // owned island.
    const auto& subject = LoadManager::instance->mapData.island.subject;
    if (subject[static_cast<std::size_t>(i)] && house->oBJ.subject) house->oBJ.subject->SetActive(true);
    for (engine::GameObject* piece : one.bridge) piece->SetActive(true);
    one.Active();
    components.getBuilders.push_back(house);
    FollowHouse(house);
    // Comes after FollowHouse, so that events raised while the level loads find their listeners in
    // place.
    house->LoadLevel();
}

void GameManager::SinkIsland(int i) {
    Island& one = island[static_cast<std::size_t>(i)];
    if (!one.parent) return;
    one.parent->SetActive(false);
    // Lowered as well as hidden: New_World later activates the island at this depth and moves it
    // up to 0.
    SetHeight(one.parent, kSunkenHeight);
}

void GameManager::AimUpgradePanel() {
    UpgradePanel* panel = components.upgradePanel;
    if (!panel || !panel->upgrade_Button) {
        engine::LogError("GameManager: no upgrade panel with a button to aim");
        return;
    }
    // A fresh game has no house to upgrade, so the card stays hidden until Add_GetBuilders or
    // GoldCheck brings it up.
    if (components.getBuilders.empty()) {
        panel->gameObject->SetActive(false);
        return;
    }
    // This listener stays for good, beside the keyed upgrade listener that Builder_Search swaps.
    panel->upgrade_Button->onClick.Add([this] { components.Builder_Search(); });
    components.Builder_Search();
    components.UpgradeButton(panel->builder_Cost);
}

void GameManager::SpawnPoolObject() {
    Managers* pools = Managers::instance;
    if (!pools) return;
    const MapData::Building& saved = LoadManager::instance->mapData.dynamic_Building;
    for (int i = 0; i < saved.Count(); ++i) {
        // The three saved lists share one index, so they must be equally long. The object keeps
        // that index as its number, which ties it to its saved entry even when an earlier one
        // failed to spawn.
        const auto n = static_cast<std::size_t>(i);
        engine::GameObject* object = pools->SpawnPoolObject(saved.building_Type[n], saved.building_Pos[n],
                                                            engine::Quaternion::Euler(saved.building_Rot[n]));
        if (auto* saved_Object = object ? object->GetComponent<DynamicObject>() : nullptr) saved_Object->number = i;
    }
}

// The cost is taken by value because the routine outlives the call, and a reference to a house's
// price could change under it. The wait goes on while gold equals the cost: for 100 it ends at
// 101.
engine::Routine GameManager::GoldCheck(Amount cost, engine::Button* button) {
    while (PlayerGold() <= cost) co_await engine::NextFrame{};
    if (components.upgradePanel) components.upgradePanel->IsActivation(true);
    if (button) button->interactable = true;
}

void GameManager::AddMinion(int type) {
    if (LoadManager::instance) LoadManager::instance->events.minionEvent(type);
}

void GameManager::IslandBuyEvent(int type) {
    if (LoadManager::instance) LoadManager::instance->events.islandEvent(type);
}

// ---- a bought island rises ----

void GameManager::DrawUILayer(bool draw) {
    const int layer = engine::LayerMask::NameToLayer(UIManager::uiLayer);
    engine::Camera* camera = engine::Camera::main();
    if (layer < 0 || !camera) return;
    const int bit = 1 << layer;
    // Only this layer's bit changes: layer 5 is bit 32, set by the OR and cleared by the AND with
    // its complement. Repeating a call does no harm.
    camera->cullingMask = draw ? (camera->cullingMask | bit) : (camera->cullingMask & ~bit);
}

void GameManager::New_World(int num) {
    if (num < 0 || num >= static_cast<int>(island.size()) || !island[static_cast<std::size_t>(num)].parent) {
        engine::LogError("GameManager: no island " + std::to_string(num) + " to raise");
        return;
    }
    Island& one = island[static_cast<std::size_t>(num)];
    if (AudioManager::instance) AudioManager::instance->SFXPlay(AudioManager::world);
    one.parent->SetActive(true);
    // The interface stays hidden through the whole rise, until CompleteIsland draws it again.
    DrawUILayer(false);

    if (rise) rise->Kill(true);  // one rise at a time: an earlier one lands at once
    rise = engine::Sequence::Create();
    // Ties the sequence to this object's life, since its callbacks use this manager.
    rise->SetLink(gameObject->LifeToken());
    // Without a pinch camera an equally long pause takes the place of the zoom, so the rise starts
    // at the same moment either way.
    if (engine::PinchCamera* pinch = cam.pinchCamera)
        rise->Append(engine::Tween::To([pinch] { return pinch->zoom; }, [pinch](float z) { pinch->zoom = z; },
                                       pinch->zoomMax, kZoomOutTime)
                         ->SetEase(engine::Ease::Linear));
    else
        rise->AppendInterval(kZoomOutTime);
    // The shake starts just before the move and is set to 0 right after it, so it lasts exactly as
    // long as the rise.
    rise->AppendCallback([this] { Shake_Camera(kShake); });
    rise->Append(engine::DOMoveY(one.parent->transform(), 0, kRiseTime)->SetEase(engine::Ease::Linear));
    rise->AppendCallback([this] { Shake_Camera(0); });
    rise->OnComplete([this, num] { StartCoroutine(CompleteIsland(num)); });
}

// Relies on New_World having checked num and the parent. The stages are spaced by shared waits:
// 0.3 s until the house pops up, 0.5 s until the interface returns, then 1 s until the next sale
// sign.
engine::Routine GameManager::CompleteIsland(int num) {
    co_await PublicManager::wait_point_3;
    Island& one = island[static_cast<std::size_t>(num)];
    Builder* house = one.builder;
    const int layer = engine::LayerMask::NameToLayer(kHumunSurfaceLayer);
    if (layer >= 0) one.parent->layer = layer;
    if (house) {
        house->gameObject->SetActive(true);
        PublicManager::PingPongSizeEffect(house->gameObject);
    }
    one.Active();
    if (house && house->house_Effect) house->house_Effect->StartCoroutine(house->house_Effect->SetScaleY());
    RunStep(StartupStep::HumanSurface);
    co_await PublicManager::minion_Delay;

    DrawUILayer(true);
    if (UIManager::instance) UIManager::instance->Pop_WorldUI();
    // Done before the listeners of islandCompleted run, so they find the house already in the
    // list.
    if (house) components.Add_GetBuilders(house);
    islandCompleted.Invoke(num);

    StartCoroutine(BridgeEffect(num));
    // Bridge pieces appear at about 0, 0.3, 0.6 and 0.9 s, so a bridge of up to four pieces is out
    // when the surface step runs again below.
    co_await PublicManager::seconds_Delay;
    one.NextIsland();
    RunStep(StartupStep::HumanSurface);
}

engine::Routine GameManager::BridgeEffect(int num) {
    // A copy: the list is the scene's and stays, but the routine must not hold a reference
    // into a vector that could grow.
    const std::vector<engine::GameObject*> bridges = island[static_cast<std::size_t>(num)].bridge;
    for (engine::GameObject* piece : bridges) {
        piece->SetActive(true);
        PublicManager::PingPongSizeEffect(piece);
        // Shorter than the 0.5 s pop, so each piece starts while the one before it is still
        // settling.
        co_await PublicManager::wait_point_3;
    }
}

// ---- Components ----

void GameManager::Components::Builder_Search() {
    // Walks the houses and moves the card to each one cheaper than the card's price. With the card
    // at 500 and houses at 300, 400 and 200, it goes to 300, passes over 400 and ends at 200,
    // provided ChangeTarget stores the new price in builder_Cost. An equal price does not move it.
    UpgradePanel* panel = upgradePanel;
    if (!panel || !panel->upgrade_Button) return;
    for (Builder* house : getBuilders) {
        if (!(panel->builder_Cost > house->info.upgrade)) continue;
        // The old listener goes before the new one is added, so one click upgrades one house. This
        // can happen during the click itself, so onClick must allow listeners to change while it
        // is being invoked.
        panel->Remove_UpgradeKey();
        panel->upgrade_Actionkey = panel->upgrade_Button->onClick.Add([this, house] {
            house->Upgrade();
            Builder_Search();
        });
        panel->ChangeTarget(house->info.upgrade, house->info.name, house->info.level, house->info.sprite);
    }
}

// Returns whether the button can be pressed, not whether the gold is enough. With enough gold the
// card and any running wait are left as they are.
bool GameManager::Components::UpgradeButton(const Amount& upgradeCost) {
    UpgradePanel* panel = upgradePanel;
    if (!panel || !panel->upgrade_Button) return false;
    if (PlayerGold() < upgradeCost) {
        panel->IsActivation(false);
        // Only one wait may run: an older one for 100 would enable the button while the card now
        // asks for 300.
        if (goldCheck) goldCheck->Stop();
        goldCheck = manager->StartCoroutine(manager->GoldCheck(upgradeCost, panel->upgrade_Button));
    }
    return panel->upgrade_Button->interactable;
}

void GameManager::Components::Add_GetBuilders(Builder* builder) {
    getBuilders.push_back(builder);
    manager->FollowHouse(builder);
    Builder_Search();
    // UpgradeButton sets goldCheck with its first wait and nothing here resets it, so the lines
    // below serve a game in which no wait has begun yet.
    if (goldCheck || !upgradePanel) return;
    if (PlayerGold() > upgradePanel->builder_Cost)
        upgradePanel->gameObject->SetActive(true);
    else
        // The first island of a fresh game is paid with all the gold there is: the card waits
        // for the gold its upgrade costs, or it would never come.
        UpgradeButton(upgradePanel->builder_Cost);
}
