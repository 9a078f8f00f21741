#pragma once
// One step of the first-run tutorial: a highlight over the spot to tap, with one button. A tap
// on it runs the guide's actions (tutorialKey, set by the guide's content from the operations
// below) and then the click sound; the actions end by removing the guide and, as a rule,
// creating the next one of the chain (nextTutorial). The button takes one tap only.
//
// Progress is kept in the stored settings "Tutorial_Level" (0 to 4) and "Tutorial_Clear" (1 once
// the tutorial is over), so a restarted game resumes with the guide of its level; once cleared,
// no guide is ever made again.
//
// What the guides must do to the villagers, the shop and the garbage, which live above this
// layer, they do through `links`, which the game manager fills while its scene lives.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class PinchCamera;
class Sequence;
class Tweener;
}  // namespace engine

// What the tutorial asks of the layers above.
struct TutorialLinks {
    // Buys character i when the open scroll list is the character shop; false otherwise.
    std::function<bool(int i)> buyFromOpenShop;
    // Opens the cleaning popup of some garbage lying on the map; false when there is none.
    std::function<bool()> cleanAnyGarbage;
    // Gives a map object placed by the tutorial its entry's index in the map record.
    std::function<void(engine::GameObject* object, int number)> numberMapObject;
    // Pays the current main quest and moves the chain on.
    std::function<void()> nextQuest;
    // The player's zoom (the scene sets its cameras after the game manager wakes).
    std::function<engine::PinchCamera*()> pinchCamera;
};

class TutorialGuide : public engine::Component {
public:
    static constexpr const char* kFolder = "Tutorial/";
    static constexpr const char* kLevel = "Tutorial_Level";
    static constexpr const char* kClear = "Tutorial_Clear";
    static constexpr const char* kStageName = "Tutorial";
    static constexpr int kStage = 0;
    static constexpr float kStepDelay = 0.5f;  // a popup or list pops in before the next guide
    static constexpr float kNearZoom = 60, kFarZoom = 190, kZoomTime = 1;
    static constexpr float kCanDelay = 2;
    static constexpr int kFirstIslandPrice = 1000;
    static constexpr int kFirstIslandBonus = 30;  // percent of island 0's yield
    static constexpr const char* kCanName = "Can";

    static inline TutorialLinks links;
    // The guide on the screen, if any (one at a time): found without a search.
    static inline TutorialGuide* current = nullptr;

    engine::Action<> tutorialKey;
    engine::Button* button = nullptr;
    std::string nextTutorial;  // resource path; empty: none

    void Awake() override { current = this; }
    void Start() override;
    void OnDestroy() override;

    // ---- the operations a guide's actions call ----
    void Scroll(const std::string& popId);
    void Popup(const std::string& popId);
    void Destroy();
    void AddCharacter();
    void CameraSwtich();
    void ReturnPop();
    void Garbage();
    void GarbageClear();
    void QuestClear();
    void IslandBuy();
    void Island();
    void EndTutorial();

    // ---- entry points ----
    // The garbage quest's: makes the guide of the stored level under the HUD, unless the
    // tutorial is cleared or a guide is up already. Returns the guide, or nullptr.
    static TutorialGuide* ShowStoredGuide();
    static bool Cleared();
    static int Level();
    static void SetLevel(int level);
    // At the game's start, before any guide: a stored level that is no whole number from 0 to
    // kLastLevel (a damaged settings file), or no level and no "Tutorial_Clear" stored while the
    // saved game has begun the tutorial (a lost one), is replaced by the level the saved game
    // shows reached, and logged; a saved game that owns island 0 has had the tutorial's end, so
    // it is marked cleared. A sound level, or none with nothing done (a first start), is kept.
    // A "Tutorial_Clear" other than 0 or 1 is first set by whether island 0 is owned, and logged.
    static void CheckStoredLevel();
    static constexpr int kLastLevel = 4;

private:
    static void CheckStoredClear();
    engine::Routine DestroyAfter(float seconds);
    engine::Routine PlaceCan();
    void RemoveGuide();
    static std::shared_ptr<engine::Tweener> ZoomTo(float zoom);
    // Makes path as a child of parent (none: the scene's top level); nullptr (logged) when missing.
    static engine::GameObject* Make(const std::string& path, engine::Transform* parent);

    bool tapped = false;
    std::shared_ptr<engine::Tweener> zoom;
    std::shared_ptr<engine::Sequence> leave;
};
