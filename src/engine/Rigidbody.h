#pragma once
// A minimal body for falling pieces: gravity moves it, nothing stops it. A kinematic body is
// moved only through its transform and keeps no velocity. A body also makes its object's
// colliders (and its children's) report trigger contacts.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class World;

class Rigidbody : public Component {
public:
    static constexpr std::uint32_t kKind = kind::Rigidbody;
    using KindOwner = Rigidbody;
    Rigidbody() { AddKind(kKind); }

    bool isKinematic = false;
    bool useGravity = true;
    Vector3 velocity;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    World* world = nullptr;
};

}  // namespace engine
