#pragma once
// What the economy's records and pools reach outside themselves. Those live in higher layers,
// so they implement these small interfaces and register with LoadManager
// (LoadManager::instance->links); a record without a link (a scratch record, a headless tool)
// simply has no one to ask. Changes of the records themselves are announced by their events
// (RecordEvent), which the views above subscribe to.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The HUD, as the pools need it: the parents of pooled instances and of popups.
class EconomyHud {
public:
    virtual ~EconomyHud() = default;
    virtual engine::Transform* PoolParent() const = 0;
    virtual engine::Transform* PopupParent() const = 0;
};

// The object pools: where a removed map object goes back to.
class EconomyPools {
public:
    virtual ~EconomyPools() = default;
    virtual void ReturnToObj(engine::GameObject* object) = 0;
};

// The links one set of records uses. LoadManager owns the live one; the components above set
// their own pointer when they are created and clear it when they are destroyed.
struct EconomyLinks {
    EconomyHud* hud = nullptr;
    EconomyPools* pools = nullptr;
};
