#pragma once
// Base of every behaviour attached to an object. The engine calls, in order:
//   Awake        once, when the component exists on an active object (or when it first
//                becomes active);
//   OnEnable     each time it becomes active and enabled, right after Awake the first time;
//   Start        once, before its first Update;
//   Update, LateUpdate   every frame while active and enabled;
//   OnDisable    when it stops being active and enabled;
//   OnDestroy    when the object or the component is destroyed (at the end of the frame).
// Trigger contacts and the application's pause reach active components too.
// Routines started on a component stop when its object becomes inactive or is destroyed.
//
// The world keeps the components that take part in a phase while they are active and enabled
// (they join on OnEnable and leave on OnDisable), so a frame never walks the others: a class
// that does not override Update (or LateUpdate) is never called for it. Within a phase
// components run in creation order: by object, then in the order they were added to it.
// A started component with nothing to do may also leave the updates while it stays enabled
// (SleepUpdates) and come back the moment something could give it work (WakeUpdates).

#include <cstdint>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class PointerHandler;

// Engine classes that frames look up: a component of one carries its bit, so GetComponent
// finds them without a cast. A class with a kind says so with
//   static constexpr std::uint32_t kKind = ...; using KindOwner = ThatClass;
// and sets the bit in its constructor (classes derived from it inherit the bit, not the kind).
namespace kind {
constexpr std::uint32_t Canvas = 1u << 0;
constexpr std::uint32_t CanvasGroup = 1u << 1;
constexpr std::uint32_t RectMask2D = 1u << 2;
constexpr std::uint32_t Graphic = 1u << 3;
constexpr std::uint32_t Image = 1u << 4;
constexpr std::uint32_t Text = 1u << 5;
constexpr std::uint32_t Shadow = 1u << 6;
constexpr std::uint32_t Outline = 1u << 7;
constexpr std::uint32_t Selectable = 1u << 8;
constexpr std::uint32_t Rigidbody = 1u << 9;
constexpr std::uint32_t Collider = 1u << 10;
// What a canvas draws with: it lays out its list again when one of these comes or goes.
constexpr std::uint32_t DrawnByCanvas = Canvas | CanvasGroup | RectMask2D | Graphic | Shadow;
}  // namespace kind

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject = nullptr;
    Transform* transform() const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine now up to its first await; it then resumes with the frame clock.
    // On an inactive object nothing starts (a line is logged) and the handle is empty.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The component as a pointer handler (UI events), or nullptr: AddComponent notes it.
    PointerHandler* AsPointerHandler() const { return pointerHandler; }
    // Its place in the world's creation order (object, then place on it): lists that keep
    // components "in creation order" sort by it.
    std::uint64_t creationOrder() const { return order; }
    bool HasKind(std::uint32_t bits) const { return (kinds & bits) != 0; }

protected:
    void AddKind(std::uint32_t bits) { kinds |= bits; }
    // Out of the Update phase until woken, enabled or not: a sleeper costs the frame nothing.
    // Woken during the updates before its turn, it still takes this frame's update in its
    // place; woken after its turn, it takes its next one on the next frame. Before Start it
    // only marks the component, which then joins the updates asleep.
    void SleepUpdates();
    void WakeUpdates();
    bool updatesAsleep() const { return asleep; }

private:
    friend class GameObject;
    friend class World;
    // Creation order: the object's place in the world, then the component's on the object.
    std::uint64_t order = 0;
    std::uint32_t kinds = 0;
    PointerHandler* pointerHandler = nullptr;
    bool hasUpdate = true;      // overrides Update (found when it is added)
    bool hasLateUpdate = true;  // overrides LateUpdate
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // between OnEnable and OnDisable
    bool destroyed = false;
    bool asleep = false;  // out of the Update phase by its own choice
};

}  // namespace engine

// Component::GetComponent is defined at the end of GameObject.h.
#include "engine/GameObject.h"
