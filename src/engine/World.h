#pragma once
// Owns every object of every loaded scene and walks them through the frame's phases.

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
    // still take part until the end of the frame.
    void ForEachLiveComponent(const std::function<void(Component*)>& fn);

private:
    void TearDown(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    bool destroyQueued = false;
};

}  // namespace engine
