#pragma once
// The game scene's central component. At start it brings the saved game to life: it raises the
// owned islands and starts their houses, shows the next island's purchase sign, spawns the saved
// villagers and aims the quick-upgrade panel at the cheapest upgrade. During play it is where
// components find the islands, the houses, the villagers, the seats, the camera controller and
// the upgrade panel.
//
// Systems that join the game later (villagers, quests, reward boxes, garbage, navigation)
// register their start-up steps with the records (LoadManager::startup); the game manager runs
// them in its order, and a step nobody registered is skipped.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/Amount.h"
#include "economy/Managers.h"
#include "economy/StartupSteps.h"
#include "economy/scene/GetCamera.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "progression/MainQuest.h"
#include "ui/WorldIslandCanvas.h"
#include "villagers/VillagerLists.h"

namespace engine {
class Button;
class GameObject;
class NavMeshSurface;
class Transform;
}  // namespace engine

class Builder;
class Controller;
class Garbage;
class Human;
class UpgradePanel;

class GameManager : public engine::Component,
                    public DarazaZorude::PoolsGameManager,
                    public IslandPurchase,
                    public MainQuest::Scene {
public:
    static inline GameManager* instance = nullptr;
    static constexpr const char* kHumunSurfaceLayer = "Humun Surface";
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
        // Pops in the purchase sign of the next island to buy; nothing after the last island.
        void NextIsland();
    };

    // human, chiar_List and HumanSearch come with the villagers' lists.
    struct Components : VillagerLists {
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
    };

    // The rise of a bought island, in seconds from the confirm: the camera zooms out, the
    // island rises with the camera shaking, its house pops, then its bridges one by one.
    static constexpr float kZoomOutTime = 1;
    static constexpr float kRiseTime = 2.5f;
    static constexpr float kShake = 0.5f;
    static constexpr float kBridgeGap = 0.3f;

    std::vector<Island> island;  // every island of the map, in island-number order
    // Told when a newly bought island's house is registered (the upgrade list adds its row).
    engine::Action<int> islandCompleted;
    Components components;
    GetCamera cam;                          // cameras, lights and the sea; the scene sets its references
    engine::Transform* homeDoor = nullptr;  // the door bought villagers will walk out of
    // The walkable surfaces of the villagers and of the workers; the scene sets them.
    engine::NavMeshSurface* humanSurface = nullptr;
    engine::NavMeshSurface* aiSurface = nullptr;

    GameManager() {
        components.manager = this;
        quest.manager = this;
    }

    void Awake() override;
    // Sound, shared waits, pools, then LoadData.
    void Start() override;
    void OnDestroy() override;

    void LoadData();
    // Places the saved map objects; the pools call it once they are built.
    void SpawnPoolObject() override;
    void RandomRewardBox() override;
    engine::Routine GoldCheck(Amount cost, engine::Button* button);

    // Quest counting hook: an island's event of quest type `type`.
    void IslandBuyEvent(int type);
    // Quest counting hook: a minion bought, by quest type (Minion_Wood 5 ... Minion_Milk 9).
    void AddMinion(int type);
    // The same count, for a confirmed island purchase.
    // Also grants the bonuses owed by characters bought before this island.
    void IslandLevelUp(int type) override;

    // The rise of island num after its purchase (presentation: the record is already written).
    void New_World(int num) override;
    engine::Routine CompleteIsland(int num);
    engine::Routine BridgeEffect(int num);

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

    // The house of island `number`, or nullptr when that island has none.
    Builder* IslandHouse(int number);
    void Builder_Search() { components.Builder_Search(); }

    // ---- villagers ----
    // The doorstep a bought villager appears on, and the watch camera's size on it.
    static constexpr engine::Vector3 kDoorstep{0, 0, -28};
    static constexpr float kSpawnWatchSize = 60;
    // A newly bought villager walks out of the home door (the open scroll list closes first).
    // Nullptr when the template is missing or is no villager (a content error).
    Human* SpawnCharacter(const std::string& name);
    // One villager per bought character, somewhere on the villagers' surface, wandering.
    void SpawnSavedVillagers();
    Human* HumanSearch() const { return components.HumanSearch(); }

    // ---- quests (GameManagerQuest.cpp) ----
    struct Quest {
        engine::GameObject* questRedDot = nullptr;  // on the HUD's quest button, its parent
        std::vector<engine::Action<>> rewardEvent;  // one per quest, in chain order
        GameManager* manager = nullptr;
        // Scene start: each quest's reward and the type map, in chain order.
        void SetEvent();
    };
    Quest quest;
    std::shared_ptr<engine::Sequence> sequence;  // the red dot's pulse, while it runs
    // A quest's reward: "Quest Clear", the red dot off, the quest popup closed, then the
    // coins, hearts or tickets fly in from the middle of the screen.
    void GoldReward(const std::string& gold);
    void TicketReward(int ticket);
    void HappinessReward(int happiness);
    void RedDotAnimation(engine::GameObject* obj, engine::GameObject* target);
    void RedDotAnimationKill(engine::GameObject* target);
    // MainQuest::Scene.
    void QuestRedDot() override;
    bool QuestRedDotLit() const override;

    // ---- garbage (GameManagerGarbage.cpp) ----
    // One cycle of the spawner: while a spot is free, a piece after a random 5, 10 or 15 s,
    // else another look in 15 s. Exactly one of its routines is pending at any time.
    void GarbageSpawnSearch();
    engine::Routine DleaySpawn();
    engine::Routine GarbageSpawn();
    // One piece on a random free spot, of a random kind, turned at random, recorded in the map
    // record; nullptr (nothing changes) when no spot is free or the kind has no template.
    Garbage* SpawnGarbage();
    // After every paid pickup: what the quest chain counts.
    void GarbageEvent();

    int OwnedIslands() const;
    // Follows an owned house's upgrades: the quick-upgrade card and the quest count hear of them.
    void FollowHouse(Builder* house);

private:
    void RaiseIsland(int i);
    void SinkIsland(int i);
    void AimUpgradePanel();
    void OnHouseUpgraded(Builder& house);
    void RunStep(StartupStep step);
    void DrawUILayer(bool draw);

    std::shared_ptr<engine::Sequence> rise;
    std::optional<engine::ListenerId> villagersStep;
    void HookVillagers();
    void UnhookVillagers();
    // The reward boxes pay through the game manager's reward flows while it lives.
    void HookRewardFlows();
    void UnhookRewardFlows();
    // The tutorial's guides reach the shop, the garbage and the cameras through these.
    void HookTutorial();
    void UnhookTutorial();
    Human* MakeVillager(const std::string& name);
    void PlaceVillagers();
    std::vector<Human*> unplaced;  // saved villagers waiting for the walking surface
    void HookGarbage();
    void HookQuests();
    void UnhookQuests();
    void Reward(const MainQuest::Reward& reward);
    void TakeReward();
    std::optional<engine::ListenerId> questStep;
    void UnhookGarbage();
    std::optional<engine::ListenerId> garbageStep;
    engine::RoutineHandle garbageSpawner;  // the pending DleaySpawn or GarbageSpawn
    std::optional<engine::ListenerId> surfaceListener;
};
