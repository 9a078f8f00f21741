#pragma once
// A minimal body for falling pieces: gravity moves it and turns it by its angular velocity;
// nothing stops it but its floor, when it has one (a felled tree top lands and lies there). A
// kinematic body is moved only through its transform and keeps no velocity. A body also makes
// its object's colliders (and its children's) report trigger contacts.

#include <optional>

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
    Vector3 angularVelocity;  // degrees a second about each world axis
    // The world height its object's origin comes to rest at, if any: there it stops falling
    // and turning.
    std::optional<float> floorHeight;

    // The physics step: one step of dt seconds.
    void Integrate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    World* world = nullptr;
};

}  // namespace engine
