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

#include <cstdint>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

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

private:
    friend class GameObject;
    friend class World;
    // Creation order: the object's place in the world, then the component's on the object.
    std::uint64_t order = 0;
    bool hasUpdate = true;      // overrides Update (found when it is added)
    bool hasLateUpdate = true;  // overrides LateUpdate
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // between OnEnable and OnDisable
    bool destroyed = false;
};

}  // namespace engine

// Component::GetComponent is defined at the end of GameObject.h.
#include "engine/GameObject.h"
