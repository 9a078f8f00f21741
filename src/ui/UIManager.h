#pragma once
// The screen-space HUD of the game scene. It owns the four layouts ("modes") that match the
// touch controller's camera modes and slides them in and out, shows gold, gold per second,
// happiness and the villager count and counts them when they change, keeps the world-space
// panels that pop in when the play layout returns, and parents pooled effects and popups.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/Amount.h"
#include "editing/CameraMode.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

class UIManager : public engine::Component {
public:
    static inline UIManager* instance = nullptr;
    static constexpr const char* play = "Play";
    static constexpr const char* create = "Create";
    static constexpr const char* change = "Change";
    static constexpr const char* watch = "Watch";
    static constexpr const char* titleEffectPath = "Title Effect";
    static constexpr const char* uiLayer = "UI";

    // One layout: its root panel and the two bars that slide in from above and below.
    struct UIMode {
        std::string name;
        engine::GameObject* ui_Parent = nullptr;
        engine::RectTransform* topUI = nullptr;
        engine::RectTransform* botUI = nullptr;
        engine::Vector3 currentTopPosition{0, 240, 0};
        engine::Vector3 currentBotPosition{0, -500, 0};

        void UIActive(float time);
        void UIInActive(float time);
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

    engine::RectTransform* mainCanvas = nullptr;
    std::vector<UIMode> modes;  // set by the HUD content before Get_Interface
    std::string currentModeId = play;
    UIMode* currentModeObj = nullptr;
    // Each queue holds its layout while it is not shown. Empty until ModeInit has run.
    std::map<std::string, std::deque<UIMode*>> modeDictionary;
    std::vector<engine::GameObject*> worldUI;
    bool is_Build = false;

    // The touch controller, once it exists; until then the HUD keeps the mode in ownMode.
    ControllerMode* cameraController = nullptr;
    ControllerMode ownMode;
    ControllerMode& Camera() { return cameraController ? *cameraController : ownMode; }
    // Filled by the day/night cycle (the game manager's WatchActiveSelf): returns the follow
    // camera to the main view when the play layout comes back.
    static inline std::function<void()> watchActiveSelf;

    void Awake() override;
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

    void Add_WorldUI(engine::GameObject* panel);
    void Remove_WorldUI(engine::GameObject* panel);
    void Pop_WorldUI();

    engine::Routine Consume_Resource(Amount amount);
    engine::Routine Add_Happiness(int n);
    engine::Routine Consume_Happiness(int n);

    bool Interfaced() const { return !modeDictionary.empty(); }
};
