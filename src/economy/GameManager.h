#pragma once
// The game scene's central component. At start it brings the saved game to life: it raises the
// owned islands and starts their houses, shows the next island's purchase sign, spawns the saved
// villagers and aims the quick-upgrade panel at the cheapest upgrade. During play it is where
// components find the islands, the houses, the villagers, the seats, the camera controller and
// the upgrade panel.
//
// Systems that join the game later (villagers, quests, reward boxes, garbage, navigation) plug their start-up
// steps into `hooks`; an unset hook is skipped, so the game starts with whatever systems exist.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/Amount.h"
#include "economy/EconomyHooks.h"
#include "economy/GetCamera.h"
#include "economy/Managers.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class Builder;
class Controller;
class Human;
class Interaction;
class UpgradePanel;
class WorldIslandCanvas;

class GameManager : public engine::Component,
                    public EconomyGameManager,
                    public DarazaZorude::PoolsGameManager {
public:
    static inline GameManager* instance = nullptr;
    static constexpr const char* kHumunSurfaceLayer = "Humun Surface";
    static constexpr const char* kHumanFolder = "Human/";
    // Where an unowned island waits under the sea.
    static constexpr float kSunkenHeight = -100;

    // One island of the map, as configured in the scene.
    struct Island {
        engine::GameObject* parent = nullptr;  // the island's whole object group
        Builder* builder = nullptr;
        WorldIslandCanvas* canvas = nullptr;  // its purchase sign
        std::vector<engine::GameObject*> bridge;

        // Starts the house (its minion set-up) and hides the island's own purchase sign.
        void Active();
    };

    struct Components {
        std::vector<Human*> human;  // every villager alive, in spawn order
        std::vector<Interaction*> chiar_List;
        Controller* cameraController = nullptr;
        UpgradePanel* upgradePanel = nullptr;
        std::vector<Builder*> getBuilders;  // houses of owned islands, in start order
        // The running (or last) GoldCheck; none until the first one starts.
        std::optional<engine::RoutineHandle> goldCheck;
        GameManager* manager = nullptr;  // the owner, for its routines

        // Aims the upgrade panel at the cheapest upgrade; on equal costs the earlier house stays.
        void Builder_Search();
        // Hides the panel and waits for gold when the cost is not affordable; returns whether
        // the panel's button is interactable.
        bool UpgradeButton(const Amount& upgradeCost);
        void Add_GetBuilders(Builder* builder);
        // The last villager that walks around, or none.
        Human* HumanSearch();
    };

    // Call points of the start-up steps and queries that belong to systems built later.
    struct Hooks {
        std::function<void()> rebuildHumanSurface;                    // the villagers' navigation
        std::function<Human*(engine::GameObject*)> villagerOf;        // a spawned villager's component
        std::function<void(Human*)> startVillager;                    // its behaviour, at load
        std::function<void(Human*)> walkOutOfDoor;                    // a bought villager leaves home
        std::function<bool(const Human*)> isWalking;                  // state MOVE
        std::function<void(engine::GameObject*)> watchCam;            // follow a new villager
        std::function<void(engine::GameObject*, int)> numberGarbage;  // saved map object i
        std::function<void()> questSetEvent;                          // quest rewards wiring
        std::function<void(int)> questCount;                          // counting hooks
        std::function<void()> tutorialClearedStart;                   // reward box, interstitial timer
        std::function<void()> randomRewardBox;                        // one random reward box
        std::function<void()> garbageSpawner;                         // garbage spawner start
    };

    std::vector<Island> island;  // every island of the map, in island-number order
    Components components;
    GetCamera cam;  // cameras, lights and the sea; the scene sets its references
    engine::Transform* homeDoor = nullptr;
    Hooks hooks;

    GameManager() { components.manager = this; }

    void Awake() override;
    // Sound, shared waits, pools, then LoadData.
    void Start() override;
    void OnDestroy() override;

    void LoadData();
    // Places the saved map objects; the pools call it once they are built.
    void SpawnPoolObject() override;
    void RandomRewardBox() override;
    void SpawnCharacter(const std::string& name);
    engine::Routine GoldCheck(Amount cost, engine::Button* button);

    // Quest counting hook: an island's event of quest type `type`.
    void IslandBuyEvent(int type);

    // The cameras' trips, run by cam.
    void FollowCam(float size, engine::Transform* follow, std::function<void()> action) {
        cam.FollowCam(size, follow, std::move(action));
    }
    void WatchCam(float size, engine::Transform* follow, std::function<void()> action,
                  const WatchedVillager& human) {
        cam.WatchCam(size, follow, std::move(action), human);
    }
    void WatchActiveSelf() { cam.WatchActiveSelf(); }
    void CameraPosition() { cam.CameraPosition(); }
    void Shake_Camera(float amplitudeGain) { cam.Shake_Camera(amplitudeGain); }

    // EconomyGameManager
    EconomyHouse* IslandHouse(int number) override;
    void Builder_Search() override { components.Builder_Search(); }

    int OwnedIslands() const;

private:
    void RaiseIsland(int i);
    void SinkIsland(int i);
    void SpawnSavedVillagers();
    void AimUpgradePanel();
    engine::GameObject* InstantiateVillager(const std::string& name);
    engine::Routine OpenHomeDoor(engine::GameObject* villager, Human* human);
};
