#pragma once
// Draws the world: every active mesh renderer on a layer the camera sees, lit by the sun, up
// to eight nearby lamps and the sky's ambient light; then the sea's surface over the open sea
// behind; then particles and lamp glows. The sun is the brightest directional light; its
// intensity (0..1) is also how much daylight there is: shadows and glints fade with it.
//
// Needs a current GL context (3.3 core or ES 3.0) for its whole life.

#include <memory>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "render/Shader.h"
#include "render/world/GpuMeshCache.h"
#include "render/world/Uniforms.h"

namespace engine {
class World;
class MeshRenderer;
class Light;
class ParticleSystem;
}  // namespace engine

namespace render::world {

class WorldRenderer {
public:
    static constexpr int kMaxLampsPerMesh = 8;

    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool Ready() const { return mesh && sea && particles && shadow; }

    // view and projection: column-major 4x4 (the camera's). cullingMask: bit n set draws
    // layer n. time: the engine clock, for the water's motion.
    void Draw(engine::World& world, const float* view, const float* projection,
              const engine::RenderSettings& settings, double time, int cullingMask = -1);

    bool drawSeaSurface = true;
    // Shadows fall on surfaces at this height (the islands' grass), from renderers that cast
    // them; they need a stencil buffer.
    float groundLevel = 0;
    bool drawShadows = true;

    int CachedMeshCount() const { return cache.Size(); }

private:
    struct Lamp {
        engine::Vector3 position;
        engine::Color color;  // times intensity
        float range;
        float intensity;
    };
    struct Frame;

    void Collect(engine::World& world, int cullingMask, Frame& frame);
    void DrawMeshes(const Frame& frame);
    void DrawShadows(const Frame& frame);
    void DrawSea(const Frame& frame);
    void DrawParticles(const Frame& frame);
    void SetLamps(const Frame& frame, engine::Vector3 centre, float radius);

    std::optional<Shader> mesh, sea, particles, shadow;
    Uniforms meshUniforms, seaUniforms, particleUniforms, shadowUniforms;
    GpuMeshCache cache;
    unsigned emptyVertexArray = 0;
    unsigned particleVertexArray = 0, particleBuffer = 0;
    std::vector<float> particleData;
};

}  // namespace render::world
