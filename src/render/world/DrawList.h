#pragma once
// What the world pass draws this frame and in which order, worked out on the CPU: the meshes
// in view, which of them meet the water, the lamps that reach each, and the shadows' reach.
// Opaque meshes go front to back (what is hidden costs nothing), translucent ones back to
// front after the sea (each over what lies behind it).

#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "render/world/StaticBatches.h"

namespace engine {
class MeshRenderer;
}

namespace render::world {

struct GpuMesh;

// How far the water's effects reach from the sea level: the swell lifts the water line by up
// to 0.14 and foam rings 0.3 over it; below, a surface is gone into the deep 7 under the
// swell's lowest trough.
inline constexpr float kFoamReach = 0.45f;
inline constexpr float kDeepest = 7.15f;

enum class WaterContact {
    Dry,    // wholly above the foam: no water to shade
    Shore,  // meets the water: foam, shallows, the deep
    Sunk,   // wholly gone into the deep: not drawn
};
WaterContact ContactWithWater(const engine::Bounds& box, float seaLevel);

// The box around a local box's corners carried by the matrix.
engine::Bounds TransformBounds(const engine::Matrix4x4& m, const engine::Bounds& local);
// The box around both.
engine::Bounds Union(const engine::Bounds& a, const engine::Bounds& b);
// True when the box lies wholly outside the view (past one side of its clip volume).
bool OutsideView(const engine::Matrix4x4& viewProjection, const engine::Bounds& box);
// The box around a caster and its shadow laid on the plane at that height along travel (the
// way the light goes, pointing down).
engine::Bounds ShadowBounds(const engine::Bounds& box, engine::Vector3 travel, float plane);

struct Lamp {
    engine::Vector3 position;
    engine::Color color;  // times intensity
    float range;
    float intensity;
};

// The lamps that reach a sphere, strongest first (intensity times nearness), as many as out
// holds; returns how many were written.
int ChooseLamps(std::span<const Lamp> lamps, engine::Vector3 centre, float radius,
                std::span<const Lamp*> out);

// A renderer drawn alone, or (batch.buffers set, renderer and gpu null) a run of a static
// batch, already in the world.
struct DrawItem {
    const engine::MeshRenderer* renderer = nullptr;
    const GpuMesh* gpu = nullptr;
    BatchRange batch;
    engine::Matrix4x4 model;
    engine::Bounds bounds;  // in the world
    float depth = 0;        // of the box's centre along the view
    bool shore = false;     // meets the water
};

void SortFrontToBack(std::vector<DrawItem>& items);
void SortBackToFront(std::vector<DrawItem>& items);

}  // namespace render::world
