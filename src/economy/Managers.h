#pragma once
// The object pools: everything that comes and goes during play is made once and reused.
// Flying coins and labels, popups, the scroll lists, particle effects and the objects lying
// on the map are each loaded from their resource folder by name, handed out by name and
// taken back into the queue of their object's name. It also dims the screen behind a popup
// or a scroll list.
//
// Asking for a name that has no configured entry, for a popup or scroll list that is already
// out, or for a component the instance lacks logs one line and hands out nothing, leaving the
// queues as they were.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyHooks.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {
class Image;
class ParticleSystem;
class Tween;
}  // namespace engine

namespace DarazaZorude {

// What a popup or scroll-list panel does when the pools have just shown it (its pop-in).
class PooledPanel {
public:
    virtual ~PooledPanel() = default;
    virtual void Active() = 0;
};

// Carried by the reward box's component: a box given back brings the next one later.
class PooledRewardBox {
public:
    virtual ~PooledRewardBox() = default;
};

// What the pools ask of the game manager.
class PoolsGameManager {
public:
    virtual ~PoolsGameManager() = default;
    // Places the saved map objects once every pool is built.
    virtual void SpawnPoolObject() = 0;
    // Brings out one random reward box.
    virtual void RandomRewardBox() = 0;
};

class Managers : public engine::Component, public EconomyPools {
public:
    static inline Managers* instance = nullptr;

    static constexpr const char* pool_Gold = "Pool_Gold";
    static constexpr const char* pool_Heart = "Pool_Heart";
    static constexpr const char* pool_Ticket = "Pool_Ticket";
    static constexpr const char* pool_Happiness = "Pool_Happiness";
    static constexpr const char* pool_Sprite_Gold = "Pool_SpriteGold";
    static constexpr const char* pool_World_Gold = "Pool_WorldGold";
    static constexpr const char* pop_Garbage = "Garbage";
    static constexpr const char* pop_Island = "Island";
    static constexpr const char* pop_Quest = "Quest";
    static constexpr const char* pop_Setting = "Setting";
    static constexpr const char* pop_Board = "Board";
    static constexpr const char* goldReward = "Reward Gold";
    static constexpr const char* happinessReward = "Reward Happiness";
    static constexpr const char* ticketReward = "Reward Ticket";
    static constexpr const char* scroll_Upgrade = "Upgrade";
    static constexpr const char* scroll_Character = "Character Shop";
    static constexpr const char* particle_Circle = "Circle Particle";
    static constexpr const char* particle_Happiness = "Happiness Particle";
    static constexpr const char* particle_Show = "Show Particle";
    static constexpr const char* particle_Upgrade = "Upgrade Particle";
    static constexpr const char* particle_Create = "Create Particle";
    static constexpr const char* goldBox = "Gold Box";
    static constexpr const char* happinessBox = "Happiness Box";
    static constexpr const char* ticketBox = "Ticket Box";

    static constexpr float rewardBoxDelay = 20;  // seconds from a box given back to the next

    struct Pool {
        std::string tag;
        std::int32_t size = 0;
    };
    struct Popup {
        std::string name;
    };
    struct Scroll_UI {
        std::string name;
    };
    struct ParticlePool {
        std::string name;
    };
    struct OBJ {
        std::string name;
        std::int32_t size = 0;
    };

    using Queue = std::deque<engine::GameObject*>;

    // The configured lists, set by the content before Init.
    std::vector<Pool> pools;
    std::vector<Popup> popups;
    std::vector<Scroll_UI> scroll_UI;
    std::vector<ParticlePool> particles;
    std::vector<OBJ> objects;

    std::map<std::string, Queue> poolDictionary;
    std::map<std::string, Queue> popupDictionary;
    std::map<std::string, Queue> scrollDictionary;
    std::map<std::string, std::deque<engine::ParticleSystem*>> particleDictionary;
    std::map<std::string, Queue> objDictionary;

    engine::Image* fadeImg = nullptr;  // set by the HUD content
    engine::Color currentColor{0, 0, 0, 0.6f};
    engine::GameObject* currentPopup = nullptr;   // the popup shown last
    engine::GameObject* currentScroll = nullptr;  // the scroll list shown now

    // Set by the game manager when it exists. Without it Init places no saved map objects and a
    // returned reward box brings no next box.
    PoolsGameManager* gameManager = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Registers the instance if none is, then builds pools, popups, scroll lists, particles and
    // map objects in that order, and has the game manager place the saved map objects.
    void Init();

    // Pools.
    engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vector3 position,
                                      engine::Quaternion rotation = engine::Quaternion::identity());
    template <typename T>
    T* SpawnFromPool(const std::string& tag, engine::Vector3 position,
                     engine::Quaternion rotation = engine::Quaternion::identity());
    void ReturnToPool(engine::GameObject* object);

    // Popups and scroll lists: one instance each.
    template <typename T>
    T* SpwanPopup(const std::string& name);
    void ReturnPopup(engine::GameObject* object);
    void SpawnScroll(const std::string& name);
    // The scroll list's component without showing it.
    template <typename T>
    T* Scrolling(const std::string& name);
    void ReturnScroll(engine::GameObject* object);

    // Plays the next effect of that kind at position; with one system a second request moves it.
    engine::ParticleSystem* SpawnParticle(const std::string& name, engine::Vector3 position);

    // Map objects: placed, grown from their scale into view over 0.25 s.
    template <typename T>
    T* SpawnFromObject(const std::string& name, engine::Vector3 position, engine::Quaternion rotation);
    engine::GameObject* SpawnPoolObject(const std::string& name, engine::Vector3 position,
                                        engine::Quaternion rotation);
    // Hides the object at scale zero and queues it; a reward box brings the next box 20 s later.
    template <typename T>
    T* ReturnToObj(engine::GameObject* object);
    // The map record's removal path, which knows no component type.
    void ReturnToObj(engine::GameObject* object) override;

    void FadeOn();
    void FadeOff();

private:
    enum class Kind { Pool, Popup, Scroll, Object };

    // The HUD registered with the records, which parents what the pools hand out.
    static EconomyHud* Hud();
    engine::Transform* PoolParent() const;
    engine::Transform* PopupParent() const;
    std::map<std::string, Queue>& Dictionary(Kind kind);
    static const char* KindName(Kind kind);

    // Instantiates folder + name under parent, named name; nullptr (logged) when there is no template.
    engine::GameObject* Make(const std::string& folder, const std::string& name, engine::Transform* parent);
    // The queue of name, or nullptr (logged) for a name that is not configured.
    Queue* QueueOf(Kind kind, const std::string& name);
    // The next free instance of a pool or map object, grown by one when the queue is empty.
    engine::GameObject* NextGrowing(Kind kind, const std::string& name);
    // The next free popup or scroll list, or nullptr (logged) when it is out or unknown.
    engine::GameObject* NextPanel(Kind kind, const std::string& name);
    // Puts object back at the end of the queue of its name; false (logged) when it cannot go.
    bool Requeue(Kind kind, engine::GameObject* object, engine::Transform* parent);

    void ShowPopup(engine::GameObject* popup);
    void ReplaceRewardBoxLater();
    engine::Routine ReplaceRewardBox();
    static void LogMissingComponent(const char* what, const engine::GameObject* object);

    std::shared_ptr<engine::Tween> fade;
};

template <typename T>
T* Managers::SpawnFromPool(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation) {
    engine::GameObject* next = NextGrowing(Kind::Pool, tag);
    if (!next) return nullptr;
    T* component = next->GetComponent<T>();
    if (!component) {
        LogMissingComponent("pool", next);
        return nullptr;
    }
    SpawnFromPool(tag, position, rotation);
    return component;
}

template <typename T>
T* Managers::SpwanPopup(const std::string& name) {
    engine::GameObject* popup = NextPanel(Kind::Popup, name);
    if (!popup) return nullptr;
    T* component = popup->GetComponent<T>();
    if (!component) {
        LogMissingComponent("popup", popup);
        return nullptr;
    }
    ShowPopup(popup);
    return component;
}

template <typename T>
T* Managers::Scrolling(const std::string& name) {
    engine::GameObject* scroll = NextPanel(Kind::Scroll, name);
    if (!scroll) return nullptr;
    Queue& queue = scrollDictionary[name];
    queue.pop_front();
    queue.push_back(scroll);
    T* component = scroll->GetComponent<T>();
    if (!component) LogMissingComponent("scroll list", scroll);
    return component;
}

template <typename T>
T* Managers::SpawnFromObject(const std::string& name, engine::Vector3 position, engine::Quaternion rotation) {
    engine::GameObject* next = NextGrowing(Kind::Object, name);
    if (!next) return nullptr;
    T* component = next->GetComponent<T>();
    if (!component) {
        LogMissingComponent("map object", next);
        return nullptr;
    }
    SpawnPoolObject(name, position, rotation);
    return component;
}

template <typename T>
T* Managers::ReturnToObj(engine::GameObject* object) {
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
        LogMissingComponent("map object", object);
        return nullptr;
    }
    if (!Requeue(Kind::Object, object, transform())) return nullptr;
    if (dynamic_cast<PooledRewardBox*>(component)) ReplaceRewardBoxLater();
    return component;
}

}  // namespace DarazaZorude
