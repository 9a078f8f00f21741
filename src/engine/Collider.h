#pragma once
// Box and sphere colliders. A collider's shape follows its transform (position, rotation and
// scale: a box stays an oriented box, a sphere grows with the largest scale axis).

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody;
class World;
struct Ray;

// A collider's shape in world space: an oriented box or a sphere, with its bounding box.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // box, unit length
    Vector3 halfExtents;                                                      // box
    float radius = 0;                                                         // sphere
    Vector3 boundsMin, boundsMax;

    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ColliderShape Sphere(Vector3 center, float radius);

    // True when the shapes come closer than margin: a positive margin also counts shapes that
    // are merely that close, a negative one asks for that much penetration.
    bool Overlaps(const ColliderShape& other, float margin) const;
    bool BoundsOverlap(const ColliderShape& other, float margin) const;

    struct Hit {
        float distance;
        Vector3 normal;
    };
    // A ray whose origin lies inside the shape does not hit it.
    std::optional<Hit> Raycast(const Ray& ray, float maxDistance) const;
};

class Collider : public Component {
public:
    static constexpr std::uint32_t kKind = kind::Collider;
    using KindOwner = Collider;
    Collider() { AddKind(kKind); }

    bool isTrigger = false;
    Vector3 center;  // in the transform's local space

    virtual ColliderShape WorldShape() const = 0;
    // WorldShape kept from the last call while the pose and the shape's own numbers stay the
    // same: most colliders are scenery that never moves, and queries and the step ask often.
    const ColliderShape& Shape() const;
    // The nearest Rigidbody on this object or a parent, or nullptr.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine internals: the physics' name for it, fresh on every enable, 0 while disabled.
    std::uint32_t physicsId() const { return id; }
    // The object of the body it reports contacts for (see Physics.h), or nullptr.
    const GameObject* physicsBody() const { return bodyObject; }

protected:
    // The numbers besides center that WorldShape reads (a box's size, a sphere's radius).
    virtual Vector3 Dimensions() const = 0;

private:
    friend class Physics;
    World* world = nullptr;  // where it is registered while enabled
    std::uint32_t id = 0;
    // The object of the body it reports contacts for, kept by the physics while registered.
    const GameObject* bodyObject = nullptr;
    mutable ColliderShape shape;
    mutable unsigned long long shapeRevision = 0;  // the pose it was worked out for; 0: none
    mutable Vector3 shapeCenter, shapeDimensions;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    ColliderShape WorldShape() const override;

protected:
    Vector3 Dimensions() const override { return size; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderShape WorldShape() const override;

protected:
    Vector3 Dimensions() const override { return {radius, 0, 0}; }
};

}  // namespace engine
