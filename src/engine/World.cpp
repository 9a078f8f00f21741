#include "engine/World.h"

#include <algorithm>

namespace engine {

namespace {
World* currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }
void World::SetCurrent(World* world) { currentWorld = world; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : World::Current()->Objects())
        if (!o->IsDestroyed() && !o->transform()->parent() && o->scene() == this) roots.push_back(o.get());
    return roots;
}

World::World() : persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    scenes.push_back(std::make_unique<Scene>("Untitled"));
    active = scenes.back().get();
}

World::~World() { DestroyAll(); }

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
    objects.push_back(std::move(object));
    return objects.back().get();
}

Scene* World::ReplaceActiveScene(const std::string& name) {
    Scene* old = active;
    for (const auto& o : objects)
        if (!o->transform()->parent() && o->scene() == old) ScheduleDestroy(o.get());
    FlushDestroyed();
    scenes.push_back(std::make_unique<Scene>(name));
    active = scenes.back().get();
    std::erase_if(scenes, [&](const auto& s) { return s.get() == old; });
    return active;
}

void World::ScheduleDestroy(GameObject* object) {
    if (object->destroyPending) return;
    object->destroyPending = true;
    destroyQueued = true;
    for (Transform* child : object->transform()->Children()) ScheduleDestroy(child->gameObject);
}

void World::ScheduleDestroy(Component* component) {
    if (component->destroyed) return;
    component->destroyed = true;  // GetComponent stops finding it at once
    destroyQueued = true;
}

void World::RunUpdates() {
    size_t count = objects.size();  // objects made during this phase start next frame
    std::vector<Component*> due;
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = objects[i].get();
        for (const auto& c : o->components)
            if (c->live && !c->destroyed) due.push_back(c.get());
    }
    for (Component* c : due)
        if (!c->started && c->live && !c->destroyed) {
            c->started = true;
            c->Start();
        }
    for (Component* c : due)
        if (c->started && c->live && !c->destroyed) c->Update();
}

void World::RunLateUpdates() {
    ForEachLiveComponent([](Component* c) {
        if (c->started) c->LateUpdate();
    });
}

void World::BroadcastPause(bool paused) {
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
    ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

void World::ForEachLiveComponent(const std::function<void(Component*)>& fn) {
    size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = objects[i].get();
        for (size_t j = 0; j < o->components.size(); ++j) {
            Component* c = o->components[j].get();
            if (c->live && !c->destroyed) fn(c);
        }
    }
}

void World::TearDown(GameObject* o) {
    for (const auto& c : o->components) {
        RoutineScheduler::Current()->StopAllOf(c.get());
        if (c->live) {
            c->live = false;
            c->OnDisable();
        }
        if (c->awoken) c->OnDestroy();
    }
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; loop until nothing is queued.
    while (destroyQueued) {
        destroyQueued = false;
        std::vector<GameObject*> doomed;
        for (const auto& o : objects) {
            if (o->destroyPending) {
                doomed.push_back(o.get());
                continue;
            }
            for (const auto& c : o->components)
                if (c->destroyed) {
                    RoutineScheduler::Current()->StopAllOf(c.get());
                    if (c->live) {
                        c->live = false;
                        c->OnDisable();
                    }
                    if (c->awoken) c->OnDestroy();
                }
            std::erase_if(o->components, [](const auto& c) { return c->destroyed; });
        }
        for (GameObject* o : doomed) TearDown(o);
        // Detach the doomed roots from surviving parents, then free them.
        for (GameObject* o : doomed) {
            Transform* p = o->transform()->parent();
            if (p && !p->gameObject->destroyPending) o->transform()->DetachFromParent();
        }
        std::erase_if(objects, [](const auto& o) { return o->destroyPending; });
    }
}

void World::DestroyAll() {
    for (const auto& o : objects) ScheduleDestroy(o.get());
    FlushDestroyed();
}

}  // namespace engine
