/*
 * Creates objects, works out their state from the hierarchy, and turns changes of the active and
 * enabled flags into Awake, OnEnable and OnDisable calls. SetActive compares activity before and
 * after the flag changes, and ActivationChanged carries a real difference down the subtree. Both
 * it and the per-component paths end in SetComponentLive, whose live flag keeps registration and
 * the enable callbacks paired.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string objectName, std::unique_ptr<Transform> t)
    : name(std::move(objectName)), transformPtr(t ? std::move(t) : std::make_unique<Transform>(this)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* world = World::Current();
    GameObject* object = world->Adopt(std::make_unique<GameObject>(std::move(name)));
    object->ownScene = parent ? parent->gameObject->scene() : world->ActiveScene();
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Current()->ScheduleDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Current()->ScheduleDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        LogWarning("DontDestroyOnLoad works on root objects only: " + object->name);
        return;
    }
    object->ownScene = World::Current()->PersistentScene();
}

GameObject* GameObject::Find(std::string_view wanted) {
    for (const auto& o : World::Current()->Objects())
        if (!o->destroyPending && o->name == wanted && o->activeInHierarchy()) return o.get();
    return nullptr;
}

// Only the root's ownScene counts, so a child follows its root into another scene while its own
// field stays as it was.
Scene* GameObject::scene() const {
    const Transform* t = transform();
    while (t->parent()) t = t->parent();
    return t->gameObject->ownScene;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (!t->gameObject->activeFlag) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == activeFlag) return;
    // Sampled before the flag changes; under an inactive parent both samples are false and no
    // callback runs.
    bool wasActive = activeInHierarchy();
    activeFlag = value;
    transform()->MarkUiTreeChanged();
    OnHierarchyChanged(wasActive);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) ActivationChanged(now);
}

// Walks the subtree whose activity follows this object, in hierarchy order.
void GameObject::ActivationChanged(bool nowActive) {
    if (destroyPending) return;
    // Indexed, with the size read again each time, because Awake or OnEnable may add components
    // and reallocate the vector. One added that way is already awake and live when the loop
    // reaches it, so nothing runs twice.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed) continue;
        if (nowActive && !c->awoken) {
            c->awoken = true;
            c->Awake();
        }
        SetComponentLive(c, nowActive && c->enabledSelf);
        // Routines stop when the object goes inactive; disabling just the component leaves them
        // running.
        if (!nowActive) RoutineScheduler::Current()->StopAllOf(c);
    }
    // A copy, since callbacks in the subtree may change the child list during the walk.
    std::vector<Transform*> children = transform()->Children();
    for (Transform* child : children)
        if (child->gameObject->activeFlag) child->gameObject->ActivationChanged(nowActive);
}

void GameObject::SetComponentLive(Component* c, bool live) {
    if (c->live == live) return;
    // Set before the callback, so a nested call with the same value returns at the check above.
    c->live = live;
    if (c->HasKind(kind::DrawnByCanvas)) transform()->MarkUiTreeChanged();
    if (live) {
        world->Register(c);
        c->OnEnable();
    } else {
        world->Unregister(c);
        c->OnDisable();
    }
}

void GameObject::AttachComponent(Component* c) {
    // The third component gets order | 2, so order must leave clear the low bits the count uses.
    c->order = order | componentsAdded++;
    if (!activeInHierarchy()) return;  // wakes when the object first becomes active
    c->awoken = true;
    c->Awake();
    // Awake may have destroyed or disabled the component or deactivated the object, so all three
    // are checked again.
    if (!c->destroyed && c->enabledSelf && activeInHierarchy()) SetComponentLive(c, true);
}

// --- Component ------------------------------------------------------------------------------

Transform* Component::transform() const { return gameObject->transform(); }

bool Component::isActiveAndEnabled() const { return live; }

void Component::SetEnabled(bool value) {
    if (value == enabledSelf) return;
    enabledSelf = value;
    // On an inactive object only the flag is stored; ActivationChanged reads it later.
    if (destroyed || !gameObject->activeInHierarchy()) return;
    if (value && !awoken) {
        awoken = true;
        Awake();
    }
    gameObject->SetComponentLive(this, value);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject->activeInHierarchy() || destroyed) {
        LogWarning("a routine cannot start on the inactive object " + gameObject->name);
        return {};
    }
    return RoutineScheduler::Current()->Start(std::move(routine), this);
}

void Component::StopAllCoroutines() { RoutineScheduler::Current()->StopAllOf(this); }

}  // namespace engine
