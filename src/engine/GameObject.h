#pragma once
// An object of the world: a name, an active flag, a layer, a tag, a transform (with the
// hierarchy of children) and the components it owns.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Scene;
class World;

class GameObject {
public:
    // Creates an active object in the active scene (or in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a transform of another kind (a UI rectangle, say).
    template <typename TransformT>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    // Deferred: the object (and its children) or the component goes at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps the object (a root) alive when another scene is loaded.
    static void DontDestroyOnLoad(GameObject* object);
    // The first active object with that name, or nullptr.
    static GameObject* Find(std::string_view name);

    std::string name;
    int layer = 0;
    std::string tag = "Untagged";

    Transform* transform() const { return transformPtr.get(); }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyPending; }
    Scene* scene() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Expires when the object is destroyed: tweens and callbacks link to it.
    std::weak_ptr<void> LifeToken() const { return lifeToken; }

    // Engine internals.
    explicit GameObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
    ~GameObject();
    void OnHierarchyChanged(bool wasActiveInHierarchy);

private:
    friend class World;
    friend class Component;
    void AttachComponent(Component* component);
    void ActivationChanged(bool nowActive);
    void SetComponentLive(Component* c, bool live);

    std::unique_ptr<Transform> transformPtr;
    std::vector<std::unique_ptr<Component>> components;
    World* world = nullptr;       // the world that owns it
    std::uint64_t order = 0;      // place in its world's creation order
    std::uint32_t componentsAdded = 0;
    std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
    bool activeFlag = true;
    bool destroyPending = false;
    bool tornDown = false;  // OnDisable and OnDestroy done: freed at the end of the pass
    Scene* ownScene = nullptr;
};

template <typename TransformT>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TransformT>);
    GameObject* object = Create(std::move(name), nullptr);
    auto t = std::make_unique<TransformT>(object);
    t->SetLocalPosition(Vector3{});
    object->transformPtr = std::move(t);
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

namespace detail {
// Whether T (or a base between it and Component) overrides the phase. A phase it cannot name
// from here (a private override) counts as overridden.
template <typename T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <typename T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->gameObject = this;
    raw->hasUpdate = detail::OverridesUpdate<T>();
    raw->hasLateUpdate = detail::OverridesLateUpdate<T>();
    if constexpr (std::is_base_of_v<PointerHandler, T>) raw->pointerHandler = raw;
    components.push_back(std::move(owned));
    AttachComponent(raw);
    return raw;
}

namespace detail {
template <typename T>
constexpr bool HasOwnKind() {
    if constexpr (requires { T::kKind; typename T::KindOwner; })
        return std::is_same_v<typename T::KindOwner, T>;
    else
        return false;
}
// Whether c is a T: by its kind bit when T has one, else by a cast.
template <typename T>
T* As(Component* c) {
    if constexpr (HasOwnKind<T>())
        return c->HasKind(T::kKind) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (!c->destroyed)
            if (T* t = detail::As<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform()->Children())
        if (T* found = child->gameObject->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (const auto& c : components)
        if (!c->destroyed)
            if (T* t = detail::As<T>(c.get())) out.push_back(t);
    for (Transform* child : transform()->Children()) {
        auto more = child->gameObject->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (T* found = t->gameObject->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace engine
