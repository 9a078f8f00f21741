#pragma once
// The screen-space HUD of the game scene. It owns the four layouts ("modes") that match the
// touch controller's camera modes and slides them in and out, shows gold, gold per second,
// happiness and the villager count and counts them when they change, keeps the world-space
// panels that pop in when the play layout returns, and parents pooled effects and popups.
//
// Nothing is shown until Get_Interface builds the layouts (the title screen calls it when it
// fades out). Mode switches asked for before that log one line and change nothing.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/Amount.h"
#include "economy/EconomyHooks.h"
#include "economy/RecordEvent.h"
#include "editing/CameraMode.h"
#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}
class Info_Character;

class UIManager : public engine::Component, public EconomyHud {
public:
    static inline UIManager* instance = nullptr;
    static constexpr const char* play = "Play";
    static constexpr const char* create = "Create";
    static constexpr const char* change = "Change";
    static constexpr const char* watch = "Watch";
    static constexpr const char* titleEffect = "Title Effect";
    static constexpr const char* uiLayer = "UI";

    // One layout: its root panel and the two bars that slide in from above and below.
    struct UIMode {
        std::string name;
        engine::GameObject* ui_Parent = nullptr;
        engine::RectTransform* topUI = nullptr;
        engine::RectTransform* botUI = nullptr;
        engine::Vector3 currentTopPosition{0, 240, 0};
        engine::Vector3 currentBotPosition{0, -500, 0};

        // Switches the panel on and slides both bars to (0, 0) over time seconds.
        void UIActive(float time);
        // Slides both bars to their hidden positions, then switches the panel off.
        void UIInActive(float time);

    private:
        // A new slide replaces the running one, so that a layout shown again while it is still
        // leaving is not switched off when the old slide ends.
        void Slide(engine::Vector3 top, engine::Vector3 bot, float time, bool activeAtEnd);
        std::shared_ptr<engine::Sequence> motion;
    };

    struct Resource_UI {
        engine::Transform* poolParent = nullptr;   // parent of pooled instances
        engine::Transform* popupParent = nullptr;  // parent of popups and scroll lists
        engine::Text* current_Gold = nullptr;
        engine::RectTransform* gold_Icon = nullptr;
        engine::Text* seconds_Gold = nullptr;
        engine::Text* current_Happiness = nullptr;
        engine::RectTransform* happiness_Icon = nullptr;
        engine::RectTransform* ticket_Icon = nullptr;
        engine::Text* humun_Count = nullptr;
    } resource_UI;

    // The villagers' avatar models while they live; each adds and removes itself.
    struct Character_Info {
        std::vector<Info_Character*> info_Characters;
    } character_Info;

    engine::RectTransform* mainCanvas = nullptr;
    // Set by the HUD content before Get_Interface and not resized afterwards: the queues
    // point into it.
    std::vector<UIMode> modes;
    std::string currentModeId = play;
    UIMode* currentModeObj = nullptr;
    // Each queue holds its layout while it is not shown. Empty until ModeInit has run.
    std::map<std::string, std::deque<UIMode*>> modeDictionary;
    // World-space panels in registration order (the price boards over the islands).
    std::vector<engine::GameObject*> worldUI;
    bool is_Build = false;

    // The touch controller, once the scene has one; until then the HUD keeps the mode itself.
    ControllerMode* cameraController = nullptr;
    // The game manager's WatchActiveSelf: returns the follow camera to the main view when the
    // play layout comes back. Empty until the day/night cycle fills it.
    std::function<void()> watchActiveSelf;
    // Told at the end of Get_Interface, once the layouts and counters are up.
    engine::Action<> interfaceBuilt;

    void Awake() override;
    // The counters follow the player record while the HUD is enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Get_Interface();
    void ModeInit();
    void SwapUI(const std::string& name);
    void ExitUI();
    void GetCameraMode();
    void PlayMode();
    void CreateMode();
    void ChangeMode();
    void WatchMode();

    // Called by a panel when it is created and when it is switched off.
    void Add_WorldUI(engine::GameObject* panel);
    void Remove_WorldUI(engine::GameObject* panel);
    void Pop_WorldUI();

    engine::Routine Consume_Resource(Amount amount);
    engine::Routine Add_Happiness(int n);
    engine::Routine Consume_Happiness(int n);

    // EconomyHud: where the pools parent what they hand out.
    engine::Transform* PoolParent() const override { return resource_UI.poolParent; }
    engine::Transform* PopupParent() const override { return resource_UI.popupParent; }

    bool Interfaced() const { return !modeDictionary.empty(); }
    // Whether currentModeObj is on screen (false after ExitUI).
    bool CurrentShown() const { return currentShown; }
    ControllerMode::CameraMode CurrentCameraMode() const;

private:
    bool ReadyForModes(const char* what) const;
    void SetCameraMode(ControllerMode::CameraMode mode);
    void CullUILayer(bool show);
    engine::Routine CountHappiness(int n, int direction);
    // Counter texts from the player record; a counter that is counting towards its total
    // shows the total when its count ends.
    void ShowGold();
    void ShowSecondGold();
    void ShowHappiness();
    void ShowHumunCount();
    void ShowCounters();

    struct Subscription {
        RecordEvent<>* event = nullptr;
        engine::ListenerId id = 0;
    };
    std::vector<Subscription> subscriptions;
    std::shared_ptr<int> goldCounts = std::make_shared<int>(0);       // running gold count-downs
    std::shared_ptr<int> happinessCounts = std::make_shared<int>(0);  // running happiness counts

    ControllerMode ownMode;
    bool currentShown = false;
    std::vector<std::weak_ptr<void>> worldUILife;  // beside worldUI: drops destroyed panels
};
