#pragma once
// Draws the world in three steps, each a pass of the renderer:
//   1. opaque meshes front to back without blending, lit by the sun, the sky's ambient light
//      and, at night, the lamps that reach each mesh; then the ground shadows;
//   2. the sea, once over every pixel where no opaque surface stands above the water: the open
//      sea and its translucent surface in one shader, lying over what is under the water by
//      the alpha the meshes left (so the frame needs an alpha channel);
//   3. translucent meshes back to front, particles and lamp glows.
// Meshes, lights and particle systems come from the world's registry of renderables; what
// lies outside the view is not drawn, nor are the faces turned away (FacingCache), and the
// meshes that stand still are merged into a few draws a cell of the ground (StaticBatches). The sun is
// the brightest directional light; its intensity (0..1) is also how much daylight there is:
// shadows and glints fade with it.
//
// Expects a cleared depth, stencil and alpha (0) at the start of the frame. Needs a current
// GL context (3.3 core or ES 3.0) for its whole life.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "render/Shader.h"
#include "render/world/BatchUploads.h"
#include "render/world/DrawList.h"
#include "render/world/FacingCache.h"
#include "render/world/GpuMeshCache.h"
#include "render/world/StaticBatches.h"

namespace engine {
class World;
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

    bool Ready() const;

    // Gathers what the frame draws. view and projection: column-major 4x4 (the camera's);
    // cullingMask: bit n set draws layer n; time: the engine clock, for the water's motion;
    // width and height: the drawable, in pixels.
    void BeginFrame(engine::World& world, const float* view, const float* projection,
                    const engine::RenderSettings& settings, double time, int cullingMask, int width,
                    int height);
    void DrawOpaque();
    void DrawSea();
    void DrawEffects();

    // Shadows fall on surfaces at this height (the islands' grass), from renderers that cast
    // them; they need a stencil buffer.
    float groundLevel = 0;
    bool drawShadows = true;

    int CachedMeshCount() const { return cache.Size(); }
    // Renderers drawn in a static batch, and how many times a batch was built.
    int BatchedCount() const { return batches.BatchedCount(); }
    int BatchBuildCount() const { return batches.BuildCount(); }

    // The open sea's waves repeat after this many seconds, the surface's after ten minutes,
    // so the clock can run for days without the shaders losing precision.
    static constexpr double kWaveCycleSeconds = 120.0;
    static constexpr double kSurfaceCycleSeconds = 600.0;

private:
    struct Frame {
        engine::Matrix4x4 viewProjection;
        engine::Vector3 cameraRight, cameraUp, eye, forward, viewCentre;
        float halfWidth = 1, halfHeight = 1;
        int width = 1, height = 1;
        float seaLevel = 0;
        float time = 0, cycle = 0;
        engine::Color seaColor;
        engine::Vector3 sunDirection{0.3f, 0.8f, -0.5f};  // towards the sun
        engine::Color sunColor = engine::Color::black();
        float daylight = 0;  // the sun's intensity, 0..1
        engine::Color sky, ground;
        bool shadows = false;  // drawn this frame
        engine::Vector3 sunTravel;
        // Which way the faces that can show turn: towards the camera, and in the shadow pass
        // the sun's side; known only for an orthographic view.
        bool orthographic = false;
        engine::Vector3 cameraFacing, shadowFacing;
        long long number = 0;
    };
    // One variant of the mesh shader and where its uniforms are.
    struct MeshProgram {
        std::optional<Shader> shader;
        int viewProjection, model, normalMatrix, fogCentre, fogParams, seaLevel, time;
        int tint, emissive, sunDirection, sunColor, skyColor, groundColor, fogColor;
        int seaColor, foamColor, shallowColor, lampCount, lampPosition, lampColor;
        long long frameSet = -1;  // the frame whose shared uniforms it holds
        bool tried = false;       // built, or failed to build
    };
    struct SeaProgram {
        std::optional<Shader> shader;
        int viewProjection, corners, grid, resolution, cycle, time, nearColor, farColor, seaColor, glintColor;
    };
    struct ShadowProgram {
        std::optional<Shader> shader;
        int viewProjection, model, sunTravel, plane, castsFrom, shade;
    };
    struct ParticleProgram {
        std::optional<Shader> shader;
        int viewProjection, right, up, glow, light;
    };

    void SetUpFrame(const float* view, const float* projection, const engine::RenderSettings& settings,
                    double time, int width, int height);
    void CollectLights(engine::World& world);
    void CollectMeshes(engine::World& world, int cullingMask);
    void AddAlone(const engine::MeshRenderer& renderer, const GpuMesh& gpu, bool withShadow);
    void AddBatches();
    void AddRuns(const BatchRange& range, std::span<const BatchPiece> pieces, bool shore, bool shadows,
                 std::vector<DrawItem>& into);
    void BuildMeshProgram(size_t index);
    MeshProgram& ProgramFor(bool shore, bool lamps);
    void UseMeshProgram(MeshProgram& program);
    void DrawMeshItem(const DrawItem& item);
    void DrawFacing(const DrawItem& item, FacingCache& faces, engine::Vector3 towards);
    static void DrawBatchRange(const BatchRange& range);
    void DrawShadows();
    void DrawParticles();
    void MakeSeaGrid();
    static bool FrameHasAlpha();

    std::array<MeshProgram, 4> meshPrograms;  // dry, dry + lamps, shore, shore + lamps
    SeaProgram sea;
    ShadowProgram shadow;
    ParticleProgram particles;
    GpuMeshCache cache;
    FacingCache facingCamera, facingSun;
    GlBatchUploader batchUploader;
    StaticBatches batches{batchUploader};
    unsigned seaVertexArray = 0, seaIndexBuffer = 0;
    int seaIndexCount = 0;
    unsigned particleVertexArray = 0, particleBuffer = 0;
    bool frameHasAlpha = true;

    Frame frame;
    std::vector<DrawItem> opaque, translucent, casters;
    std::vector<Lamp> lamps;
    std::vector<const engine::ParticleSystem*> systems;
    std::vector<float> particleData;
};

}  // namespace render::world
