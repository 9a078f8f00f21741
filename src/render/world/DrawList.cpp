/*
 * Prepares the world pass's draws on the CPU with free functions that keep no state between calls.
 * Boxes are carried into the world, classed against the water, stretched over their shadows and
 * tested against the clip volume; lamps are ranked for one sphere, and items sorted by depth. The
 * box functions build on Corner, which numbers a box's eight corners, and on Grow, which widens a
 * box to take in a point.
 */
#include "render/world/DrawList.h"

#include <algorithm>

namespace render::world {

using engine::Bounds;
using engine::Matrix4x4;
using engine::Vector3;

WaterContact ContactWithWater(const Bounds& box, float seaLevel) {
    // Both limits are strict, so a box just touching one is Shore. At sea level 0, a top at -8 is
    // Sunk, a bottom at 0.5 Dry and one at 0.4 Shore.
    if (box.max.y < seaLevel - kDeepest) return WaterContact::Sunk;
    return box.min.y > seaLevel + kFoamReach ? WaterContact::Dry : WaterContact::Shore;
}

namespace {

// Bits 0, 1 and 2 of i pick the maximum of x, y and z: corner 5 has the largest x and z but the
// smallest y.
Vector3 Corner(const Bounds& box, int i) {
    return {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
}

void Grow(Bounds& box, Vector3 p) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
}

}  // namespace

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    // Seeded with corner 0 rather than an empty box, which would wrongly take in the origin. A
    // rotation can make any corner the extreme one, so all eight are carried.
    Vector3 first = m.MultiplyPoint(local.min);
    Bounds out{first, first};
    for (int i = 1; i < 8; ++i) Grow(out, m.MultiplyPoint(Corner(local, i)));
    return out;
}

Bounds Union(const Bounds& a, const Bounds& b) {
    Bounds out = a;
    Grow(out, b.min);
    Grow(out, b.max);
    return out;
}

bool OutsideView(const Matrix4x4& viewProjection, const Bounds& box) {
    // Count, for each side of the clip volume, the corners beyond it.
    int beyond[6] = {};
    const float* m = viewProjection.m;
    for (int i = 0; i < 8; ++i) {
        Vector3 p = Corner(box, i);
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // Compared with w before any divide, so corners behind a perspective camera need no
        // special case.
        beyond[0] += x < -w;
        beyond[1] += x > w;
        beyond[2] += y < -w;
        beyond[3] += y > w;
        beyond[4] += z < -w;
        beyond[5] += z > w;
    }
    // All eight corners must be past the same side. A box with some corners off the left and the
    // rest off the top is kept, even if none of it shows.
    return std::any_of(std::begin(beyond), std::end(beyond), [](int n) { return n == 8; });
}

Bounds ShadowBounds(const Bounds& box, Vector3 travel, float plane) {
    Bounds out = box;
    // Light that is level or rising never comes down on the plane, and the division below would
    // blow up.
    if (travel.y > -1e-4f) return out;
    for (int i = 0; i < 8; ++i) {
        Vector3 p = Corner(box, i);
        // Slides the corner along travel to the plane: from height 4 to plane 0 with travel (1,
        // -2, 0) the factor is -2, which moves it by (2, -4, 0).
        Grow(out, p - travel * ((p.y - plane) / travel.y));
    }
    return out;
}

int ChooseLamps(std::span<const Lamp> lamps, Vector3 centre, float radius, std::span<const Lamp*> out) {
    struct Reach {
        float score;
        const Lamp* lamp;
    };
    // Few lamps reach one object: a small array on the stack, no allocation per mesh.
    constexpr size_t kMostConsidered = 64;
    Reach reach[kMostConsidered];
    size_t count = 0;
    for (const Lamp& lamp : lamps) {
        // Measured from the sphere's surface, negative inside it. With range 10, intensity 2,
        // distance 7 and radius 2, the gap is 5 and the score 1.
        float gap = Vector3::Distance(lamp.position, centre) - radius;
        if (gap >= lamp.range) continue;
        Reach r{lamp.intensity * (1 - std::max(gap, 0.f) / lamp.range), &lamp};
        if (count < kMostConsidered) {
            reach[count++] = r;
        } else {
            // Once the array is full, a newcomer only displaces a weaker lamp, so the strongest 64
            // remain whatever the input order.
            auto weakest = std::min_element(reach, reach + count,
                                            [](const Reach& a, const Reach& b) { return a.score < b.score; });
            if (weakest->score < r.score) *weakest = r;
        }
    }
    size_t written = std::min(count, out.size());
    std::partial_sort(reach, reach + written, reach + count,
                      [](const Reach& a, const Reach& b) { return a.score > b.score; });
    // These point into the caller's lamps, which must outlive their use.
    for (size_t i = 0; i < written; ++i) out[i] = reach[i].lamp;
    return static_cast<int>(written);
}

void SortFrontToBack(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
}

void SortBackToFront(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace render::world
