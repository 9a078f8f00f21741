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

namespace {
// Room for this many components per object in the creation order.
constexpr int kComponentBits = 24;
}  // namespace

bool World::Earlier(const Component* a, const Component* b) {
    return a->order < b->order;
}

void World::InsertByOrder(std::vector<Component*>& list, Component* c) {
    if (list.empty() || Earlier(list.back(), c)) {
        list.push_back(c);  // the usual case: the newest component
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), c, Earlier), c);
}

void World::EraseByOrder(std::vector<Component*>& list, Component* c) {
    auto at = std::lower_bound(list.begin(), list.end(), c, Earlier);
    if (at != list.end() && *at == c) list.erase(at);
}

GameObject* World::Adopt(std::unique_ptr<GameObject> object) {
    object->world = this;
    object->order = nextObjectOrder++ << kComponentBits;
    objects.push_back(std::move(object));
    return objects.back().get();
}

void World::Register(Component* c) {
    if (!c->started)
        InsertByOrder(starting, c);
    else if (InUpdates(c))
        InsertByOrder(updating, c);
    if (c->hasLateUpdate) InsertByOrder(lateUpdating, c);
}

void World::Unregister(Component* c) {
    if (!c->started)
        EraseByOrder(starting, c);
    else if (InUpdates(c))
        EraseByOrder(updating, c);
    if (c->hasLateUpdate) EraseByOrder(lateUpdating, c);
}

// A sleeper left in the running phase's list is passed over when its turn comes.
void World::SleepUpdates(Component* c) {
    if (c->asleep) return;
    const bool wasIn = c->live && InUpdates(c);
    c->asleep = true;
    if (wasIn) EraseByOrder(updating, c);
}

void World::WakeUpdates(Component* c) {
    if (!c->asleep) return;
    c->asleep = false;
    if (!c->live || !InUpdates(c)) return;  // it joins when it is enabled or started
    InsertByOrder(updating, c);
    if (updatesRunning) JoinRunningUpdates(c);
}

// Woken before its turn it runs in its place this frame, as it would have had it never slept;
// one still in the list (asleep and woken again since the phase began) keeps its single turn.
void World::JoinRunningUpdates(Component* c) {
    if (dueNext > 0 && !Earlier(due[dueNext - 1], c)) return;  // its turn is over
    auto at = std::lower_bound(due.begin() + static_cast<std::ptrdiff_t>(dueNext), due.end(), c, Earlier);
    if (at != due.end() && *at == c) return;
    due.insert(at, c);
    if (dueNext == 0) wokenDuringStarts = true;
}

void Component::SleepUpdates() { gameObject->world->SleepUpdates(this); }
void Component::WakeUpdates() { gameObject->world->WakeUpdates(this); }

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
    doomedObjects.push_back(object);
    object->transform()->MarkUiTreeChanged();
    for (Transform* child : object->transform()->Children()) ScheduleDestroy(child->gameObject);
}

void World::ScheduleDestroy(Component* component) {
    if (component->destroyed) return;
    component->destroyed = true;  // GetComponent stops finding it at once
    destroyQueued = true;
    // One on an object that goes too goes with it (and may be freed before the next pass).
    if (!component->gameObject->destroyPending) doomedComponents.push_back(component);
    if (component->HasKind(kind::DrawnByCanvas)) component->transform()->MarkUiTreeChanged();
}

// The phase runs what was live when it began: what comes live meanwhile joins next frame,
// and a component switched off and on again before its turn still runs once.
void World::RunUpdates() {
    const unsigned flushesBefore = flushes;
    due = updating;
    dueNext = 0;
    wokenDuringStarts = false;
    updatesRunning = true;
    std::vector<Component*> startsNow;
    startsNow.swap(starting);
    for (Component* c : startsNow) {
        if (flushes != flushesBefore) return StopRunningUpdates();  // a scene was replaced: the lists are gone
        if (c->started || !c->live || c->destroyed) continue;
        EraseByOrder(starting, c);  // switched off and on again since the phase began
        c->started = true;
        if (InUpdates(c)) InsertByOrder(updating, c);
        c->Start();
    }
    // Started ones take their first update in this same phase, in their place.
    size_t kept = due.size();
    for (Component* c : startsNow)
        if (InUpdates(c)) due.push_back(c);
    std::inplace_merge(due.begin(), due.begin() + static_cast<std::ptrdiff_t>(kept), due.end(), Earlier);
    // One started, put to sleep and woken again by the starts after it is in twice.
    if (wokenDuringStarts) due.erase(std::unique(due.begin(), due.end()), due.end());
    while (dueNext < due.size()) {
        Component* c = due[dueNext++];
        if (flushes != flushesBefore) return StopRunningUpdates();
        if (c->live && !c->destroyed && !c->asleep) c->Update();
    }
    StopRunningUpdates();
}

void World::StopRunningUpdates() { updatesRunning = false; }

void World::RunLateUpdates() {
    const unsigned flushesBefore = flushes;
    due = lateUpdating;
    for (Component* c : due) {
        if (flushes != flushesBefore) return;
        if (c->live && !c->destroyed && c->started) c->LateUpdate();
    }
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

// Off and gone: routines stopped, OnDisable if it was live, OnDestroy if it ever woke.
void World::Retire(Component* c) {
    RoutineScheduler::Current()->StopAllOf(c);
    c->gameObject->SetComponentLive(c, false);
    if (c->awoken) c->OnDestroy();
}

void World::TearDown(GameObject* o) {
    for (const auto& c : o->components) Retire(c.get());
}

// Only what was queued is visited, in creation order: first the components leaving objects
// that stay, then the objects that go.
void World::FlushDestroyed() {
    // OnDestroy may destroy more; loop until nothing is queued.
    while (destroyQueued) {
        destroyQueued = false;
        ++flushes;
        std::vector<GameObject*> doomed;
        doomed.swap(doomedObjects);
        std::vector<Component*> parts;
        parts.swap(doomedComponents);
        std::sort(doomed.begin(), doomed.end(), [](const GameObject* a, const GameObject* b) { return a->order < b->order; });
        std::sort(parts.begin(), parts.end(), Earlier);
        std::vector<GameObject*> trimmed;
        for (Component* c : parts) {
            if (c->gameObject->destroyPending) continue;  // goes with its object
            Retire(c);
            if (trimmed.empty() || trimmed.back() != c->gameObject) trimmed.push_back(c->gameObject);
        }
        for (GameObject* o : trimmed) std::erase_if(o->components, [](const auto& c) { return c->destroyed; });
        for (GameObject* o : doomed) TearDown(o);
        // Those queued meanwhile go in the next pass, torn down first like these.
        for (GameObject* o : doomed) o->tornDown = true;
        // Detach the torn-down roots from parents that stay (for now), then free them.
        for (GameObject* o : doomed) {
            Transform* p = o->transform()->parent();
            if (p && !p->gameObject->tornDown) o->transform()->DetachFromParent();
        }
        if (!doomed.empty()) std::erase_if(objects, [](const auto& o) { return o->tornDown; });
    }
}

void World::DestroyAll() {
    for (const auto& o : objects) ScheduleDestroy(o.get());
    FlushDestroyed();
}

}  // namespace engine
