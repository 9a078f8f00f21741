/*
 * Places box and sphere colliders in the world and answers overlap and ray queries on the result.
 * A collider's WorldShape folds its transform chain into a ColliderShape, and Shape keeps that
 * until the pose, center or dimensions change. Overlaps rejects by bounding box first, then
 * measures a signed gap that is negative when the shapes penetrate; Raycast picks the test for the
 * shape's kind. Colliders are registered with the physics from OnEnable to OnDisable.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"

namespace engine {

namespace {
float Axis(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Bit for bit, so that a cached shape is exactly the one WorldShape would give (-0 and NaN too).
bool SameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Half the length of the box's shadow on a unit axis.
float ProjectedRadius(const ColliderShape& box, Vector3 axis) {
    float r = 0;
    for (int k = 0; k < 3; ++k) r += Axis(box.halfExtents, k) * std::fabs(Vector3::Dot(box.axes[k], axis));
    return r;
}

// Separating-axis test: the largest gap between the boxes along the 15 candidate axes.
float BoxBoxGap(const ColliderShape& a, const ColliderShape& b) {
    Vector3 offset = b.center - a.center;
    float gap = -std::numeric_limits<float>::infinity();
    auto tryAxis = [&](Vector3 axis) {
        float length = axis.Magnitude();
        if (length < 1e-6f) return;  // parallel edges: the face axes decide
        // Unit length keeps the gap in world units, so it can be compared with a margin.
        axis = axis / length;
        // Center distance along the axis less both half-shadows: unit cubes 3 apart along x give 3
        // - 0.5 - 0.5 = 2. One axis with a positive result proves the boxes apart, hence the
        // maximum.
        float g = std::fabs(Vector3::Dot(offset, axis)) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
        gap = std::max(gap, g);
    };
    for (int i = 0; i < 3; ++i) {
        tryAxis(a.axes[i]);
        tryAxis(b.axes[i]);
    }
    // Boxes crossing edge to edge can be apart while their shadows overlap on all six face axes;
    // the nine edge pairs catch that.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) tryAxis(Vector3::Cross(a.axes[i], b.axes[j]));
    return gap;
}

// Distance from the sphere's surface to the box; negative inside.
float SphereBoxGap(const ColliderShape& sphere, const ColliderShape& box) {
    Vector3 offset = sphere.center - box.center;
    Vector3 outside;
    float deepest = std::numeric_limits<float>::infinity();
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
        float d = Vector3::Dot(offset, box.axes[k]);
        float e = Axis(box.halfExtents, k);
        float beyond = std::fabs(d) - e;
        if (beyond > 0) {
            inside = false;
            // Adds up the vector from the box's nearest point to the sphere's center. With half
            // extents of 1 and the center at (4, 5, 0) it becomes (3, 4, 0), length 5, so a radius
            // of 2 leaves a gap of 3.
            outside += box.axes[k] * (d > 0 ? beyond : -beyond);
        }
        // Matters only when the center is inside, where it ends as the distance to the nearest
        // face. At 0.7 along x in a box of half extents 1 it is 0.3, and a radius of 0.5 gives a
        // gap of -0.8.
        deepest = std::min(deepest, -beyond);
    }
    return inside ? -(sphere.radius + deepest) : outside.Magnitude() - sphere.radius;
}

float Gap(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBoxGap(a, b);
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere)
        return Vector3::Distance(a.center, b.center) - a.radius - b.radius;
    return a.kind == Kind::Sphere ? SphereBoxGap(a, b) : SphereBoxGap(b, a);
}

// Clips the ray against the three pairs of faces in the box's own axes. It is inside the box
// between the latest entry and the earliest exit, and misses when the entry comes after the exit.
std::optional<ColliderShape::Hit> RayBox(const ColliderShape& box, const Ray& ray, float maxDistance) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector3 normal;
    bool inside = true;
    Vector3 offset = ray.origin - box.center;
    for (int k = 0; k < 3; ++k) {
        float o = Vector3::Dot(offset, box.axes[k]);
        float d = Vector3::Dot(ray.direction, box.axes[k]);
        float e = Axis(box.halfExtents, k);
        if (std::fabs(o) > e) inside = false;
        // Parallel to this pair of faces, where dividing by d would blow up: the ray either misses
        // outright or the pair sets no limit.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > e) return std::nullopt;
            continue;
        }
        float t1 = (-e - o) / d, t2 = (e - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            // The face entered last is the one hit, and its normal points against the ray. From -5
            // along +x at half extent 1, entry is at 4, exit at 6 and the normal is -x.
            normal = d > 0 ? -box.axes[k] : box.axes[k];
        }
        leave = std::min(leave, t2);
    }
    if (inside || enter > leave || enter < 0 || enter > maxDistance) return std::nullopt;
    return ColliderShape::Hit{enter, normal};
}

// The transform's world placement in one walk down from the root (the per-call accessors
// each walk the chain again, and shapes are built for every collider every frame).
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    Vector3 Apply(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
};

Pose WorldPose(const Transform* t) {
    const Transform* chain[32];
    int depth = 0;
    // Collects from the object up to the root; the loop below reads it backwards, since each level
    // is placed in its parent's space.
    for (; t && depth < 32; t = t->parent()) chain[depth++] = t;
    if (t) return {t->position(), t->rotation(), t->lossyScale()};  // deeper than any real scene
    Pose pose;
    while (depth-- > 0) {
        const Transform* level = chain[depth];
        // The position must come first, while pose still holds only the parents' rotation and
        // scale. A child at local x = 3 under a parent at x = 10 with scale 2 lands at 16.
        pose.position = pose.Apply(level->localPosition());
        pose.rotation = pose.rotation * level->localRotation();
        pose.scale = Vector3::Scale(pose.scale, level->localScale());
    }
    return pose;
}

// Solves the ray-sphere quadratic with its leading coefficient taken as 1, so the direction must
// have unit length.
std::optional<ColliderShape::Hit> RaySphere(const ColliderShape& sphere, const Ray& ray, float maxDistance) {
    Vector3 m = ray.origin - sphere.center;
    float b = Vector3::Dot(m, ray.direction);
    float c = m.SqrMagnitude() - sphere.radius * sphere.radius;
    if (c <= 0 || b > 0) return std::nullopt;  // starts inside, or points away
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    // The smaller root is the near side: radius 1 and a center 5 straight ahead give b = -5, c =
    // 24, disc = 1 and t = 4.
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return ColliderShape::Hit{t, (ray.GetPoint(t) - sphere.center).Normalized()};
}
}  // namespace

// --- ColliderShape --------------------------------------------------------------------------

ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vector3::right();
    s.axes[1] = rotation * Vector3::up();
    s.axes[2] = rotation * Vector3::forward();
    // The gap and ray tests take half extents as lengths, so a negative size has to lose its sign
    // here.
    s.halfExtents = Abs(halfExtents);
    // Half the size of the world-aligned bounds: a cube of half extents 1 turned 45 degrees about
    // y reaches about 1.414 along x and z, and 1 along y.
    Vector3 reach = Abs(s.axes[0]) * s.halfExtents.x + Abs(s.axes[1]) * s.halfExtents.y +
                    Abs(s.axes[2]) * s.halfExtents.z;
    s.boundsMin = center - reach;
    s.boundsMax = center + reach;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    Vector3 reach{s.radius, s.radius, s.radius};
    s.boundsMin = center - reach;
    s.boundsMax = center + reach;
    return s;
}

// A gap equal to the margin counts as apart, as in Overlaps, so at margin 0 boxes that merely
// touch do not overlap.
bool ColliderShape::BoundsOverlap(const ColliderShape& o, float margin) const {
    for (int k = 0; k < 3; ++k)
        if (Axis(o.boundsMin, k) - Axis(boundsMax, k) >= margin ||
            Axis(boundsMin, k) - Axis(o.boundsMax, k) >= margin)
            return false;
    return true;
}

bool ColliderShape::Overlaps(const ColliderShape& other, float margin) const {
    return BoundsOverlap(other, margin) && Gap(*this, other) < margin;
}

std::optional<ColliderShape::Hit> ColliderShape::Raycast(const Ray& ray, float maxDistance) const {
    return kind == Kind::Box ? RayBox(*this, ray, maxDistance) : RaySphere(*this, ray, maxDistance);
}

// --- Colliders ------------------------------------------------------------------------------

void Collider::OnEnable() {
    Physics::Add(this);
}
void Collider::OnDisable() {
    Physics::Remove(this);
}

const ColliderShape& Collider::Shape() const {
    const unsigned long long revision = transform()->poseRevision();
    const Vector3 dimensions = Dimensions();
    // center and the dimensions are plain public fields that change without notice, so they are
    // compared on each call. A new collider class must return from Dimensions whatever its
    // WorldShape reads besides center, or the kept shape goes stale.
    if (revision != shapeRevision || !SameBits(center, shapeCenter) || !SameBits(dimensions, shapeDimensions)) {
        shape = WorldShape();
        shapeRevision = revision;
        shapeCenter = center;
        shapeDimensions = dimensions;
    }
    return shape;
}

// The search starts at the collider's own object, so a body there wins over a parent's; a disabled
// body is passed over and the search goes on upwards.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject->Components())
            if (c->HasKind(kind::Rigidbody) && c->isActiveAndEnabled())
                return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

ColliderShape BoxCollider::WorldShape() const {
    Pose pose = WorldPose(transform());
    // The center keeps the scale's sign, so mirroring moves it to the other side, while the size
    // uses magnitudes: size 1 at scale (2, -3, 1) gives half extents (1, 1.5, 0.5).
    return ColliderShape::Box(pose.Apply(center), pose.rotation,
                              Vector3::Scale(Abs(pose.scale), size) * 0.5f);
}

ColliderShape SphereCollider::WorldShape() const {
    Pose pose = WorldPose(transform());
    Vector3 s = Abs(pose.scale);
    return ColliderShape::Sphere(pose.Apply(center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
