// The game manager's villager side: the saved villagers at start, a bought one out of the
// home door, and watch mode on a tapped one.

#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Navigation.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "ui/UIManager.h"
#include "villagers/CharacterBonuses.h"
#include "villagers/CharacterShop.h"
#include "villagers/Conversations.h"
#include "villagers/Human.h"

using DarazaZorude::Managers;

namespace {

constexpr int kScatter = 500;  // saved villagers are drawn in -500..499 on both axes
constexpr engine::Vector3 kDoorOpen{0, 100, 0};
constexpr float kDoorDelay = 0.5f;
constexpr float kDoorSwing = 1;
constexpr float kDoorOpenFor = 3;

void SwitchHudToWatch() {
    if (UIManager::instance) UIManager::instance->WatchMode();
}

WatchedVillager Card(const Human& villager) { return {villager.info.number, villager.info.sprite}; }

}  // namespace

// Two of the hooks and the startup step capture this, so they must be undone by UnhookVillagers
// before the manager goes; a later call through one of them would reach a dead object.
void GameManager::HookVillagers() {
    VillagerLists::instance = &components;
    Human::watch = [this](Human& villager) {
        WatchCam(Human::kWatchSize, villager.transform(), SwitchHudToWatch, Card(villager));
    };
    CharacterShop::spawnCharacter = [this](const std::string& name) { SpawnCharacter(name); };
    if (LoadManager::instance)
        villagersStep = LoadManager::instance->startup.Register(StartupStep::Villagers, [this] { SpawnSavedVillagers(); });
    if (!gameObject->GetComponent<Conversations>()) gameObject->AddComponent<Conversations>();
}

void GameManager::UnhookVillagers() {
    // Cleared only while it still points at this manager's list, so a list another manager has put
    // in since then survives.
    if (VillagerLists::instance == &components) VillagerLists::instance = nullptr;
    Human::watch = nullptr;
    CharacterShop::spawnCharacter = nullptr;
    // The load manager may be gone first; then there is nothing to remove the step from, and the
    // handle is simply dropped.
    if (villagersStep && LoadManager::instance)
        LoadManager::instance->startup.Remove(StartupStep::Villagers, *villagersStep);
    villagersStep.reset();
}

// Returns null after logging when the template is missing or has no Human on it. In the second
// case the object already exists and is destroyed here, so components.human never holds a
// half-made villager.
Human* GameManager::MakeVillager(const std::string& name) {
    engine::GameObject* object = engine::Resources::Instantiate("Human/" + name);
    Human* villager = object ? object->GetComponent<Human>() : nullptr;
    if (!villager) {
        engine::LogError("GameManager: no villager template \"Human/" + name + "\"");
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    components.human.push_back(villager);
    return villager;
}

// A name saved twice gives two villagers; an empty or unknown one is skipped without stopping the
// rest.
void GameManager::SpawnSavedVillagers() {
    if (!LoadManager::instance) return;
    for (const std::string& name : LoadManager::instance->player.character.unlockCharacters) {
        if (name.empty()) continue;
        Human* villager = MakeVillager(name);
        if (!villager) continue;
        const engine::Vector3 drawn{static_cast<float>(engine::Random::Range(-kScatter, kScatter)), 0,
                                    static_cast<float>(engine::Random::Range(-kScatter, kScatter))};
        villager->transform()->SetPosition(drawn);
        unplaced.push_back(villager);
        villager->StartState();
    }
    // The surface may still be baking; the villagers stand on it once it is in.
    if (humanSurface && !humanSurface->HasMesh()) {
        // Added once and kept, so later rebuilds call PlaceVillagers too; with unplaced empty they
        // move nobody.
        if (!surfaceListener)
            surfaceListener = humanSurface->rebuilt.Add([this] { PlaceVillagers(); });
        return;
    }
    PlaceVillagers();
}

// Most of the square the saved villagers are drawn in is open sea: one dropped there could
// never walk, so each stands on the walkable point nearest its draw.
void GameManager::PlaceVillagers() {
    if (!humanSurface || !humanSurface->HasMesh()) return;
    for (Human* villager : unplaced) {
        const engine::Vector3 drawn = villager->transform()->position();
        // The radius is 1000. The draw farthest out, (-500, -500), lies about 707 from the origin,
        // so even a corner can reach ground near the middle.
        const auto ground = humanSurface->data()->SamplePosition(drawn, 2 * kScatter);
        // A villager with no ground in reach stays at its draw, and the clear below drops it from
        // the list as well.
        if (!ground) continue;
        villager->transform()->SetPosition(*ground);
        if (villager->agent) villager->agent->Warp(*ground);
    }
    unplaced.clear();
}

// The open scroll goes back to the pool before the template is looked up, so it closes even when
// null is returned.
Human* GameManager::SpawnCharacter(const std::string& name) {
    if (Managers* pools = Managers::instance; pools && pools->currentScroll) pools->ReturnScroll(pools->currentScroll);
    Human* villager = MakeVillager(name);
    if (!villager) return nullptr;
    villager->transform()->SetPosition(kDoorstep);
    // Hidden until the door is open; the camera already follows its transform meanwhile.
    villager->gameObject->SetActive(false);
    WatchCam(kSpawnWatchSize, villager->transform(), SwitchHudToWatch, Card(*villager));

    auto walkOut = [villager] {
        // Set before the object turns active, so whatever runs on activation already finds SPAWN.
        villager->state = Human::State::SPAWN;
        villager->gameObject->SetActive(true);
        if (villager->agent) villager->agent->Warp(kDoorstep);
        villager->SpawnCharacter();
    };
    // With a door: 0.5 s wait, 1 s swing, the villager out at 1.5 s, 3 s open, shut at 5.5 s.
    // Without one an equal wait replaces the swing, so the villager still comes out at 1.5 s.
    auto door = engine::Sequence::Create();
    door->AppendInterval(kDoorDelay);
    if (homeDoor) {
        door->Append(engine::DORotate(homeDoor, kDoorOpen, kDoorSwing));
        door->AppendCallback(walkOut);
        door->AppendInterval(kDoorOpenFor);
        door->Append(engine::DORotate(homeDoor, {}, kDoorSwing));
    } else {
        door->AppendInterval(kDoorSwing);
        door->AppendCallback(walkOut);
    }
    door->SetLink(gameObject->LifeToken());
    return villager;
}

void GameManager::IslandLevelUp(int type) {
    // The event runs first, so Slots() is read with whatever the purchase has changed.
    IslandBuyEvent(type);
    CharacterBonuses::IslandBought(type, CharacterBonuses::Slots());
}
