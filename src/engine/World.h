#pragma once
// Owns every object of every loaded scene and walks them through the frame's phases.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string sceneName, bool persistent = false)
        : name(std::move(sceneName)), isPersistent(persistent) {}
    const std::string name;
    const bool isPersistent;  // the "kept across loads" scene
    std::vector<GameObject*> GetRootGameObjects() const;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static void SetCurrent(World* world);

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    Scene* ActiveScene() const { return active; }
    Scene* PersistentScene() const { return persistent.get(); }
    // Makes a new empty scene active; the objects of the previous one are destroyed
    // (all but those kept across loads).
    Scene* ReplaceActiveScene(const std::string& name);

    void ScheduleDestroy(GameObject* object);
    void ScheduleDestroy(Component* component);

    // Frame phases.
    void RunUpdates();
    void RunLateUpdates();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // End of frame: destroyed objects and components are taken down.
    void FlushDestroyed();
    // Every object now, as at shutdown.
    void DestroyAll();

    // Calls fn for every live component (creation order). Objects destroyed this frame
    // still take part until the end of the frame. Walks every object: for rare broadcasts
    // and tools, never for a frame's work.
    void ForEachLiveComponent(const std::function<void(Component*)>& fn);

    // Engine internals: a component joins the phases when it becomes active and enabled and
    // leaves them when it stops being so.
    void Register(Component* component);
    void Unregister(Component* component);
    // A component leaving or rejoining the updates by its own choice (Component::SleepUpdates).
    void SleepUpdates(Component* component);
    void WakeUpdates(Component* component);
    // How many components each phase holds now (waiting for Start, updated, late updated).
    struct PhaseCounts {
        size_t starting = 0, updating = 0, lateUpdating = 0;
    };
    PhaseCounts phaseCounts() const { return {starting.size(), updating.size(), lateUpdating.size()}; }

private:
    void TearDown(GameObject* object);
    void Retire(Component* component);
    static bool Earlier(const Component* a, const Component* b);
    static void InsertByOrder(std::vector<Component*>& list, Component* c);
    static void EraseByOrder(std::vector<Component*>& list, Component* c);
    static bool InUpdates(const Component* c) { return c->started && c->hasUpdate && !c->asleep; }
    void JoinRunningUpdates(Component* c);
    void StopRunningUpdates();

    // Components by creation order; each list holds only live ones.
    std::vector<Component*> starting;      // not started yet
    std::vector<Component*> updating;      // started, with an Update
    std::vector<Component*> lateUpdating;  // with a LateUpdate (it runs once started)
    std::vector<Component*> due;           // the phase being run, as it stood when it began
    // While the updates run: due[0, dueNext) have had their turn (none during the starts).
    bool updatesRunning = false;
    bool wokenDuringStarts = false;
    size_t dueNext = 0;
    std::vector<GameObject*> doomedObjects;    // queued for the end of the frame
    std::vector<Component*> doomedComponents;  // queued, on objects that stay
    std::uint64_t nextObjectOrder = 0;
    unsigned flushes = 0;  // destruction passes so far: a phase stops if one runs inside it

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    bool destroyQueued = false;
};

}  // namespace engine
