#pragma once
// Physics queries and the physics step. Only colliders enabled on active objects of the
// running world take part in anything.
//
// Trigger contacts: a pair of colliders is in contact while their shapes come within
// contactOffset of each other, at least one of them is a trigger and at least one of the two
// has a Rigidbody (on its object or a parent). Colliders under one body never pair. The step
// reports a contact once when it begins (OnTriggerEnter) and once when it ends
// (OnTriggerExit), to the components of both objects, each told the other's collider. A
// contact also ends, at once, when either collider is disabled, its object deactivated or
// destroyed. Callbacks go to enabled components of active objects not being destroyed.
//
// Queries count a collider when the shapes overlap by more than a hair (colliders that merely
// touch do not), and, as usual, a ray starting inside a collider does not hit it.

#include <limits>
#include <vector>

#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class World;
struct PhysicsScene;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    // True when the ray meets the plane ahead of its origin; enter is then the distance along
    // the ray. A ray parallel to the plane or pointing away from it misses (enter 0).
    bool Raycast(const Ray& ray, float& enter) const;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

enum class QueryTriggers { Collide, Ignore };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int AllLayers = LayerMask::Everything;
    static constexpr Vector3 gravity{0, -9.81f, 0};
    static constexpr float contactOffset = 0.01f;

    // The nearest collider on the mask that the ray meets within maxDistance.
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = AllLayers,
                        RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide) {
        return Raycast(ray, maxDistance, mask, &hit, triggers);
    }
    // Every collider on the mask that the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask mask = AllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders on the mask overlapping the box, in the order they were enabled.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion rotation = Quaternion::identity(),
                                             LayerMask mask = AllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);

    // Frame loop: moves the falling bodies, then reports the trigger contacts that began or ended.
    static void Step(float dt);

private:
    friend class Collider;
    friend class Rigidbody;
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
    static void Add(Rigidbody* body);
    static void Remove(Rigidbody* body);
    static void FindBodied(PhysicsScene& scene, const World* world);
};

}  // namespace engine
