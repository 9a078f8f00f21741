/*
 * Draws the world in steps that share one frame record: BeginFrame works out camera, light and
 * haze and gathers what is to be drawn into lists, and DrawOpaque, DrawSea and DrawEffects draw
 * from them. The order matters: the opaque meshes leave the depth, stencil and alpha that the
 * shadows and the sea read, and the effects blend over the result. Meshes reach the lists alone or
 * as runs of merged cells, and both kinds go through DrawMeshItem. The lists hold bare pointers to
 * renderers, particle systems and GPU meshes, so these must outlive the frame's last step.
 */
#include "render/world/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderables.h"
#include "engine/World.h"
#include "render/GL.h"
#include "render/world/CameraMath.h"
#include "render/world/WorldShaders.h"

namespace render::world {

using engine::Bounds;
using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// The mesh shader's variants, by index: bit 0 lamps, bit 1 shore.
constexpr const char* kVariantDefines[4] = {"", "#define LAMPS\n", "#define SHORE\n",
                                            "#define SHORE\n#define LAMPS\n"};
constexpr const char* kVariantNames[4] = {"world meshes", "world meshes with lamps",
                                          "world meshes at the shore",
                                          "world meshes at the shore with lamps"};
// Cells along each side of the sea's patch: enough for the slow waves worked out per vertex.
constexpr int kSeaGrid = 32;
// Shadows are kept to surfaces no deeper than this under the ground.
constexpr float kShadowBand = 0.06f;
// Only what stands higher than this above the ground casts a shadow (lower, it would hide
// under its own caster): a caster wholly below it is not drawn at all.
constexpr float kCastsAbove = 0.08f;
// Unused GPU copies are looked for every few seconds, not every frame.
constexpr long long kSweepEveryFrames = 120;

Color Scaled(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

Color Mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The upper-left 3x3 of a 4x4, as GL's mat3 takes it.
void Upper3x3(const Matrix4x4& m, float out[9]) {
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = m(row, col);
}

Matrix4x4 FromArray(const float* m) {
    Matrix4x4 r;
    std::copy(m, m + 16, r.m);
    return r;
}

void SetVec3(int location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void SetVec3(int location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Our faces run clockwise from the front; a mirrored object turns them round.
void FaceFor(const Matrix4x4& model) {
    glFrontFace(model.Determinant3x3() < 0 ? GL_CCW : GL_CW);
}

using Uniform = std::pair<int*, const char*>;

// Where each uniform is in the program (-1, which GL ignores, without a program).
void Locate(const std::optional<Shader>& shader, std::initializer_list<Uniform> uniforms) {
    for (const auto& [location, name] : uniforms) *location = shader ? shader->Location(name) : -1;
}

}  // namespace

// A variant with lamps is built at its first draw: only night draws them, and each holds a
// megabyte or more of the driver's.
void WorldRenderer::BuildMeshProgram(size_t index) {
    MeshProgram& p = meshPrograms[index];
    // Set before compiling, so that a variant that fails is not compiled again at each draw that
    // asks for it.
    p.tried = true;
    p.shader = Shader::Compile(kVariantNames[index], shaders::kMeshVertex, shaders::kMeshFragment,
                               kVariantDefines[index]);
    Locate(p.shader, {{&p.viewProjection, "uViewProjection"},
                      {&p.model, "uModel"},
                      {&p.normalMatrix, "uNormalMatrix"},
                      {&p.fogCentre, "uFogCentre"},
                      {&p.fogParams, "uFogParams"},
                      {&p.seaLevel, "uSeaLevel"},
                      {&p.time, "uTime"},
                      {&p.tint, "uTint"},
                      {&p.emissive, "uEmissive"},
                      {&p.sunDirection, "uSunDirection"},
                      {&p.sunColor, "uSunColor"},
                      {&p.skyColor, "uSkyColor"},
                      {&p.groundColor, "uGroundColor"},
                      {&p.fogColor, "uFogColor"},
                      {&p.seaColor, "uSeaColor"},
                      {&p.foamColor, "uFoamColor"},
                      {&p.shallowColor, "uShallowColor"},
                      {&p.lampCount, "uLampCount"},
                      {&p.lampPosition, "uLampPosition"},
                      {&p.lampColor, "uLampColor"}});
}

// Needs a current GL context with the window's own framebuffer bound, since FrameHasAlpha asks
// about its back buffer. Variants 0 and 2, the ones without lamps, are compiled here because Ready
// waits for them and ProgramFor falls back on them.
WorldRenderer::WorldRenderer() {
    BuildMeshProgram(0);
    BuildMeshProgram(2);
    std::string common = shaders::kSeaCommon;
    sea.shader = Shader::Compile("sea", common + shaders::kSeaVertex, common + shaders::kSeaFragment);
    Locate(sea.shader, {{&sea.viewProjection, "uViewProjection"},
                        {&sea.corners, "uCorners"},
                        {&sea.grid, "uGrid"},
                        {&sea.resolution, "uResolution"},
                        {&sea.cycle, "uCycle"},
                        {&sea.time, "uTime"},
                        {&sea.nearColor, "uNearColor"},
                        {&sea.farColor, "uFarColor"},
                        {&sea.seaColor, "uSeaColor"},
                        {&sea.glintColor, "uGlintColor"}});
    shadow.shader = Shader::Compile("ground shadows", shaders::kShadowVertex, shaders::kShadowFragment);
    Locate(shadow.shader, {{&shadow.viewProjection, "uViewProjection"},
                           {&shadow.model, "uModel"},
                           {&shadow.sunTravel, "uSunTravel"},
                           {&shadow.plane, "uPlane"},
                           {&shadow.castsFrom, "uCastsFrom"},
                           {&shadow.shade, "uShade"}});
    particles.shader = Shader::Compile("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    Locate(particles.shader, {{&particles.viewProjection, "uViewProjection"},
                              {&particles.right, "uRight"},
                              {&particles.up, "uUp"},
                              {&particles.glow, "uGlow"},
                              {&particles.light, "uLight"}});

    MakeSeaGrid();
    frameHasAlpha = FrameHasAlpha();
    if (!frameHasAlpha)
        engine::LogWarning(
            "render: the frame has no alpha channel, so the sea hides what lies under the water");
    glGenVertexArrays(1, &particleVertexArray);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    // Eight floats a particle, 32 bytes: position and size, then colour from byte 16, in the order
    // DrawParticles adds them. The pointers remember the buffer bound now, so later uploads must
    // go to this same buffer.
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    glDeleteVertexArrays(1, &seaVertexArray);
    glDeleteBuffers(1, &seaIndexBuffer);
    glDeleteVertexArrays(1, &particleVertexArray);
    glDeleteBuffers(1, &particleBuffer);
}

// The variants with lamps are left out, as their failure costs only the lamplight. DrawOpaque,
// DrawSea and DrawEffects draw nothing while this is false.
bool WorldRenderer::Ready() const {
    return meshPrograms[0].shader && meshPrograms[2].shader && sea.shader && shadow.shader && particles.shader;
}

// DrawSea blends by the alpha that the opaque meshes left, which works only if the frame stores
// alpha. A query that GL refuses counts as no alpha, and the sea then covers what is under it.
bool WorldRenderer::FrameHasAlpha() {
    GLint bits = 0;
#if defined(ISLAND_GL_ES)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &bits);
#else
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &bits);
#endif
    return glGetError() == GL_NO_ERROR && bits > 0;
}

void WorldRenderer::MakeSeaGrid() {
    // The corners come from uniforms and each vertex's place in the grid from its id, so the
    // grid needs no vertex data: only the triangles.
    std::vector<std::uint16_t> indices;
    // 32 cells need 33 vertices a side, 1089 in all, so 16-bit indices reach them; vertex (0, 1)
    // is number 33. Two triangles a cell make 32 * 32 * 6 = 6144 indices.
    const int side = kSeaGrid + 1;
    for (int j = 0; j < kSeaGrid; ++j)
        for (int i = 0; i < kSeaGrid; ++i) {
            auto at = [side](int x, int y) { return static_cast<std::uint16_t>(y * side + x); };
            indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                           at(i + 1, j + 1), at(i, j + 1)});
        }
    seaIndexCount = static_cast<int>(indices.size());
    glGenVertexArrays(1, &seaVertexArray);
    glGenBuffers(1, &seaIndexBuffer);
    glBindVertexArray(seaVertexArray);
    // The index buffer's binding belongs to the vertex array, so the array is bound first and let
    // go before other index buffers are bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, seaIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// ---- gathering ----

void WorldRenderer::BeginFrame(engine::World& world, const float* view, const float* projection,
                               const engine::RenderSettings& settings, double time, int cullingMask,
                               int width, int height) {
    ++frame.number;
    // In this order: the lights need the view direction to work out the shadows' facing, and the
    // meshes need the view, the sun and the lamps to be sorted into lists.
    SetUpFrame(view, projection, settings, time, width, height);
    CollectLights(world);
    CollectMeshes(world, cullingMask);
    systems.clear();
    for (const engine::ParticleSystem* system : engine::Renderables::Of(&world).particleSystems) {
        int layer = system->gameObject->layer;
        // The range test comes first because shifting by a negative count or by 32 and more is
        // undefined. A mask of 5 shows layers 0 and 2 and hides layer 1.
        bool seen = layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
        if (seen && system->particleCount() > 0) systems.push_back(system);
    }
}

void WorldRenderer::SetUpFrame(const float* view, const float* projection,
                               const engine::RenderSettings& settings, double time, int width, int height) {
    frame.seaLevel = settings.seaLevel;
    frame.width = std::max(width, 1);
    frame.height = std::max(height, 1);
    Matrix4x4 viewMatrix = FromArray(view), projectionMatrix = FromArray(projection);
    frame.viewProjection = projectionMatrix * viewMatrix;
    Matrix4x4 cameraToWorld = viewMatrix.AffineInverse();
    frame.cameraRight = cameraToWorld.MultiplyVector({1, 0, 0}).Normalized();
    frame.cameraUp = cameraToWorld.MultiplyVector({0, 1, 0}).Normalized();
    frame.forward = cameraToWorld.MultiplyVector({0, 0, -1}).Normalized();
    frame.eye = cameraToWorld.GetPosition();
    // Where the middle of the screen meets the water: the centre of the haze.
    Vector3 forward = frame.forward, eye = frame.eye;
    // Follows the view ray down to the water: from a height of 60 over a sea level of 0, with
    // forward.y at -0.6, it runs 100 units. A view that is level, almost level or turned up would
    // meet the water far off or not at all, so the eye stands in.
    frame.viewCentre = forward.y < -0.01f ? eye + forward * ((frame.seaLevel - eye.y) / forward.y) : eye;
    // An orthographic projection holds one over half the view's height here, so 1/60 gives back
    // 60; for a perspective one this is the half-height at distance 1. The floor avoids a division
    // by zero.
    frame.halfHeight = 1 / std::max(std::fabs(projectionMatrix(1, 1)), 1e-6f);
    frame.halfWidth = 1 / std::max(std::fabs(projectionMatrix(0, 0)), 1e-6f);
    frame.orthographic = IsOrthographic(projectionMatrix);
    frame.cameraFacing = frame.forward * -1.f;
    frame.time = static_cast<float>(std::fmod(time, kSurfaceCycleSeconds));
    frame.cycle = static_cast<float>(std::fmod(time, kWaveCycleSeconds) / kWaveCycleSeconds);
    frame.seaColor = settings.backgroundColor;
    // The sky's light is the settings' ambient (the day/night cycle tints it); what comes up
    // from below is that light off the sea.
    Color ambient = settings.ambientLight;
    frame.sky = Scaled(ambient, 0.9f);
    frame.ground = Scaled(Color::Lerp(ambient, frame.seaColor, 0.5f), 0.75f);
}

void WorldRenderer::CollectLights(engine::World& world) {
    const engine::Light* sun = nullptr;
    lamps.clear();
    for (const engine::Light* light : engine::Renderables::Of(&world).lights) {
        if (light->intensity <= 0) continue;
        if (light->type == engine::LightType::Directional) {
            if (!sun || light->intensity > sun->intensity) sun = light;
        } else {
            // A lamp's colour already carries its intensity; the intensity is kept beside it for
            // the halo, which divides it out again.
            lamps.push_back({light->Position(), Scaled(light->color, light->intensity),
                             std::max(light->range, 0.01f), light->intensity});
        }
    }
    frame.sunDirection = {0.3f, 0.8f, -0.5f};
    frame.daylight = 0;
    frame.sunColor = Color::black();
    if (sun) {
        frame.sunDirection = -sun->Direction().Normalized();
        // Only daylight is clamped: an intensity of 1.5 gives a daylight of 1 but scales the sun's
        // colour by 0.9.
        frame.daylight = std::clamp(sun->intensity, 0.f, 1.f);
        frame.sunColor = Scaled(sun->color, sun->intensity * 0.6f);
    }
    frame.shadows = drawShadows && frame.daylight > 0.02f;
    // Light from near the horizon would stretch shadows across the map: keep the sun high.
    Vector3 travel = -frame.sunDirection;
    // A level travel of (1, 0, 0) becomes (1, -0.35, 0), so a shadow reaches at most about 2.9
    // times its caster's height. Only the shadows use this; the shading keeps the sunDirection set
    // above.
    travel.y = std::min(travel.y, -0.35f);
    frame.sunTravel = travel.Normalized();
    frame.shadowFacing = ShadowFacing(frame.sunTravel, frame.forward);
}

void WorldRenderer::CollectMeshes(engine::World& world, int cullingMask) {
    opaque.clear();
    translucent.clear();
    casters.clear();
    Vector3 none;
    // In a perspective view, which faces turn away depends on where a mesh stands, so zero is
    // passed. The last value must be the height that AddAlone and DrawShadows use, or a mesh's
    // shadow could change when it is merged.
    batches.BeginFrame(frame.number, {frame.orthographic ? frame.cameraFacing : none,
                                      frame.orthographic ? frame.shadowFacing : none, frame.forward,
                                      frame.seaLevel, groundLevel + kCastsAbove});
    for (engine::MeshRenderer* r : engine::Renderables::Of(&world).meshRenderers) {
        int layer = r->gameObject->layer;
        bool seen = layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
        if (!seen || !r->mesh) continue;
        const GpuMesh* gpu = cache.Get(r->mesh);
        // Visit comes after the mesh is on the GPU, since it must be told whether that mesh is
        // see-through. When a batch draws the renderer, adding it here as well would draw it
        // twice.
        if (!gpu || batches.Visit(*r, gpu->translucent)) continue;
        AddAlone(*r, *gpu, true);
    }
    batches.EndFrame();
    if (batches.Absorbed()) {
        // A cell built this frame draws renderers already gathered to be drawn alone.
        auto batched = [&](const DrawItem& item) { return item.renderer && batches.InBatch(item.renderer); };
        // Done before AddBatches, so that the merged and the lone copy of a mesh are not both
        // drawn. The translucent list needs no such step, as its meshes are never merged.
        std::erase_if(opaque, batched);
        std::erase_if(casters, batched);
    }
    // A batch taken apart in this frame no longer draws its members, even those Visit had already
    // left to it; without this they would be missing for a frame.
    for (const engine::MeshRenderer* r : batches.Released())
        if (const GpuMesh* gpu = cache.Get(r->mesh)) AddAlone(*r, *gpu, true);
    AddBatches();
    SortFrontToBack(opaque);
    SortBackToFront(translucent);
}

// Sorts one renderer into the lists. withShadow is false when AddBatches sends a merged member
// here to be lit by lamps: its cell's merged casters still draw its shadow, and a second one would
// be drawn for nothing.
void WorldRenderer::AddAlone(const engine::MeshRenderer& r, const GpuMesh& gpu, bool withShadow) {
    DrawItem item;
    item.renderer = &r;
    item.gpu = &gpu;
    item.model = engine::LocalToWorldMatrix(*r.transform());
    item.bounds = TransformBounds(item.model, r.mesh->bounds());
    WaterContact contact = ContactWithWater(item.bounds, frame.seaLevel);
    if (contact == WaterContact::Sunk) return;
    item.shore = contact == WaterContact::Shore;
    item.depth = Vector3::Dot(item.bounds.Center() - frame.eye, frame.forward);
    bool casts = withShadow && frame.shadows && r.castShadows && !r.emissive &&
                 item.bounds.max.y >= groundLevel + kCastsAbove;
    // Tested by the box of the shadow, and before the view test below, since a mesh outside the
    // view can still throw its shadow into it.
    if (casts && !OutsideView(frame.viewProjection,
                              ShadowBounds(item.bounds, frame.sunTravel, groundLevel - kShadowBand)))
        casters.push_back(item);
    if (OutsideView(frame.viewProjection, item.bounds)) return;
    bool seeThrough = gpu.translucent || r.color.a < 1;
    (seeThrough ? translucent : opaque).push_back(item);
}

void WorldRenderer::AddBatches() {
    const Lamp* reaching[1];
    for (const auto& cell : batches.Cells()) {
        if (!cell->valid) continue;
        for (const BatchDraw& draw : cell->draws) {
            if (draw.range.indexCount == 0 || OutsideView(frame.viewProjection, draw.bounds)) continue;
            // Lamps light a mesh each by its own box: where one reaches, the members go alone.
            if (!lamps.empty() && ChooseLamps(lamps, draw.reachCentre, draw.reachRadius, reaching) > 0) {
                for (const engine::MeshRenderer* r : draw.members)
                    if (const GpuMesh* gpu = cache.Get(r->mesh)) AddAlone(*r, *gpu, false);
                continue;
            }
            AddRuns(draw.range, draw.pieces, draw.shore, false, opaque);
        }
        // Judged apart from the draws above: a cell out of view can still have its shadow in view.
        bool casts = frame.shadows && cell->casters.indexCount > 0 &&
                     !OutsideView(frame.viewProjection, ShadowBounds(cell->casterBounds, frame.sunTravel,
                                                                     groundLevel - kShadowBand));
        if (casts) AddRuns(cell->casters, cell->casterPieces, false, true, casters);
    }
}

// Turns the pieces in view into runs, each one draw. With members at indices 0 to 300, 300 to 360
// and 360 to 600 and the middle one out of view, the gap is 60 and one draw covers 0 to 600; were
// the middle one 180 long, there would be two draws. The pieces must come in index order, because
// the gap is an unsigned subtraction.
void WorldRenderer::AddRuns(const BatchRange& range, std::span<const BatchPiece> pieces, bool shore,
                            bool shadows, std::vector<DrawItem>& into) {
    // Below this many indices a gap between members in view costs less drawn than split off:
    // a draw's own cost is about that of as many vertices.
    constexpr std::size_t kIndicesWorthADraw = 120;
    DrawItem run;
    run.batch = range;
    run.shore = shore;
    bool open = false;
    std::size_t end = 0;
    auto close = [&] {
        run.batch.indexCount = static_cast<int>(end - run.batch.firstIndex);
        run.depth = Vector3::Dot(run.bounds.Center() - frame.eye, frame.forward);
        into.push_back(run);
    };
    for (const BatchPiece& piece : pieces) {
        // For casters it is the shadow that has to be in view, not the mesh.
        Bounds seen =
            shadows ? ShadowBounds(piece.bounds, frame.sunTravel, groundLevel - kShadowBand) : piece.bounds;
        if (piece.indexCount == 0 || OutsideView(frame.viewProjection, seen)) continue;
        if (open && piece.firstIndex - end < kIndicesWorthADraw) {
            run.bounds = Union(run.bounds, seen);
        } else {
            if (open) close();
            open = true;
            run.batch.firstIndex = piece.firstIndex;
            run.bounds = seen;
        }
        end = piece.firstIndex + static_cast<std::size_t>(piece.indexCount);
    }
    // The last run has no later piece to close it; with nothing in view no run is open and nothing
    // is added.
    if (open) close();
}

// ---- meshes ----

WorldRenderer::MeshProgram& WorldRenderer::ProgramFor(bool shore, bool withLamps) {
    // Shore counts 2 and lamps 1, so both give variant 3; clearing the lamp bit of 3 leaves 2, a
    // variant that Ready has made sure of.
    size_t index = (shore ? 2u : 0u) + (withLamps ? 1u : 0u);
    if (!meshPrograms[index].tried) BuildMeshProgram(index);
    // A variant with lamps that would not build leaves the mesh lit by the sun and sky alone.
    return meshPrograms[index].shader ? meshPrograms[index] : meshPrograms[index & ~1u];
}

void WorldRenderer::UseMeshProgram(MeshProgram& p) {
    p.shader->Use();
    // A program keeps its uniforms while others are in use, so the frame's values are sent once
    // per program and frame; values that differ from mesh to mesh belong in DrawMeshItem.
    if (p.frameSet == frame.number) return;
    p.frameSet = frame.number;
    float reach = std::max(frame.halfWidth, frame.halfHeight);
    // Roughly the mean of the sky's channels plus that of the sun's. A sky of 0.9 and a sun of 0.6
    // in each channel give 1.485, held to 1.2; a dark night stops at 0.15, so haze and foam do not
    // go black.
    float brightness = std::clamp(0.33f * (frame.sky.r + frame.sky.g + frame.sky.b) +
                                      0.33f * (frame.sunColor.r + frame.sunColor.g + frame.sunColor.b),
                                  0.15f, 1.2f);
    Color haze = Scaled(Color(0.85f, 0.95f, 1.f), brightness);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, frame.viewProjection.m);
    glUniform2f(p.fogCentre, frame.viewCentre.x, frame.viewCentre.z);
    glUniform3f(p.fogParams, reach * 0.9f, reach * 2.4f, 0.45f);
    glUniform1f(p.seaLevel, frame.seaLevel);
    glUniform1f(p.time, frame.time);
    SetVec3(p.sunDirection, frame.sunDirection);
    SetVec3(p.sunColor, frame.sunColor);
    SetVec3(p.skyColor, frame.sky);
    SetVec3(p.groundColor, frame.ground);
    SetVec3(p.fogColor, Mixed(frame.seaColor, haze, 0.4f));
    SetVec3(p.seaColor, frame.seaColor);
    SetVec3(p.foamColor, Scaled(Color(0.95f, 0.98f, 1.f), brightness));
    SetVec3(p.shallowColor, Mixed(frame.seaColor, Scaled(Color(0.35f, 0.9f, 0.85f), brightness), 0.5f));
}

void WorldRenderer::DrawMeshItem(const DrawItem& item) {
    // Only runs of a batch have buffers, and AddRuns gives them no renderer, so this branch must
    // return before the renderer is read.
    if (item.batch.buffers) {
        // Already in the world, and no lamp reaches it (AddBatches).
        MeshProgram& p = ProgramFor(item.shore, false);
        UseMeshProgram(p);
        constexpr float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const Color& tint = item.batch.tint;
        // Lone meshes drawn with the same program leave their own matrices in it, so the identity
        // is sent each time.
        glUniformMatrix4fv(p.model, 1, GL_FALSE, Matrix4x4::identity().m);
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, identity3);
        glUniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
        glUniform1f(p.emissive, item.batch.emissive ? 1.f : 0.f);
        DrawBatchRange(item.batch);
        return;
    }
    const engine::MeshRenderer& r = *item.renderer;
    const Lamp* chosen[kMaxLampsPerMesh];
    int lampCount = 0;
    // The sphere round the box decides which lamps reach: a box of 2 by 2 by 1 has a diagonal of
    // 3, so a radius of 1.5.
    if (!lamps.empty())
        lampCount = ChooseLamps(lamps, item.bounds.Center(), item.bounds.Size().Magnitude() * 0.5f, chosen);
    MeshProgram& p = ProgramFor(item.shore, lampCount > 0);
    UseMeshProgram(p);
    float normal[9];
    Upper3x3(item.model.NormalMatrix(), normal);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(p.tint, r.color.r, r.color.g, r.color.b, r.color.a);
    glUniform1f(p.emissive, r.emissive ? 1.f : 0.f);
    if (lampCount > 0) {
        float positions[4 * kMaxLampsPerMesh], colors[4 * kMaxLampsPerMesh];
        for (int i = 0; i < lampCount; ++i) {
            const Lamp& l = *chosen[i];
            float* at = positions + 4 * i;
            float* c = colors + 4 * i;
            at[0] = l.position.x, at[1] = l.position.y, at[2] = l.position.z, at[3] = l.range;
            c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = 1;
        }
        // The lamp variant is chosen only when lampCount is above zero, so it never draws with the
        // lamps of an earlier mesh.
        glUniform1i(p.lampCount, lampCount);
        glUniform4fv(p.lampPosition, lampCount, positions);
        glUniform4fv(p.lampColor, lampCount, colors);
    }
    DrawFacing(item, facingCamera, frame.cameraFacing);
}

// In an orthographic view the rays are parallel, so which faces turn away depends on how the mesh
// is turned and scaled, not on where it stands, and a list of the faces shown can be kept. A
// perspective view draws the whole mesh and leaves the rest to GL's culling.
void WorldRenderer::DrawFacing(const DrawItem& item, FacingCache& faces, Vector3 towards) {
    FaceFor(item.model);
    const GpuMesh& gpu = *item.gpu;
    glBindVertexArray(gpu.vertexArray);
    // The vertex array is shared by every renderer of the mesh: each draw binds its indices.
    if (!frame.orthographic) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
        return;
    }
    const FaceList& shown = faces.Bind(*item.renderer, gpu, item.model, towards, frame.number);
    if (shown.indexCount > 0) glDrawElements(GL_TRIANGLES, shown.indexCount, gpu.indexType, nullptr);
}

void WorldRenderer::DrawBatchRange(const BatchRange& range) {
    // Merged faces all run clockwise from the front (a mirrored member's were turned round).
    glFrontFace(GL_CW);
    glBindVertexArray(range.buffers->vertexArray);
    GLenum type = range.buffers->wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // The offset is in bytes: a run from index 300 starts at byte 600 with 16-bit indices and at
    // byte 1200 with 32-bit ones.
    size_t width = range.buffers->wideIndices ? sizeof(std::uint32_t) : sizeof(std::uint16_t);
    glDrawElements(GL_TRIANGLES, range.indexCount, type, reinterpret_cast<void*>(range.firstIndex * width));
}

void WorldRenderer::DrawOpaque() {
    if (!Ready()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The stencil marks where a surface that takes shadows (one that casts none: the ground
    // and what lies flat on it) is what the pixel shows.
    if (frame.shadows) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // Written only where the depth test passes, so a pixel ends with the mark of the nearest
        // surface.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    for (const DrawItem& item : opaque) {
        bool castsShadow = item.batch.buffers ? item.batch.castShadows : item.renderer->castShadows;
        if (frame.shadows) glStencilFunc(GL_ALWAYS, castsShadow ? 0 : 1, 0xFF);
        DrawMeshItem(item);
    }
    glDisable(GL_STENCIL_TEST);
    // Before culling goes off, since the shadows are drawn with it on, and after the opaque
    // meshes, since they need the finished depth and stencil.
    DrawShadows();
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void WorldRenderer::DrawShadows() {
    if (!frame.shadows || casters.empty()) return;
    shadow.shader->Use();
    glUniformMatrix4fv(shadow.viewProjection, 1, GL_FALSE, frame.viewProjection.m);
    SetVec3(shadow.sunTravel, frame.sunTravel);
    glUniform1f(shadow.castsFrom, groundLevel + kCastsAbove);
    glUniform1f(shadow.plane, groundLevel - kShadowBand);
    float strength = 0.38f * frame.daylight;
    // The shade multiplies what is there: at full daylight it is about 0.64, 0.66 and 0.73, so
    // shadows lean to blue; with less daylight it nears 1 and they fade.
    glUniform4f(shadow.shade, 1 - strength * 0.95f, 1 - strength * 0.9f, 1 - strength * 0.7f, 1);
    // One pass: a shadow laid just under the ground passes the depth test on every surface
    // above that (the ground included); the stencil keeps it to the shadow-taking surfaces and
    // shades each pixel once. A closed caster's faces towards the sun make its whole shadow.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDepthFunc(GL_GEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour is multiplied by the shade while the frame's alpha stays as it was, because DrawSea
    // still has to blend by it.
    glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    for (const DrawItem& caster : casters) {
        // AddRuns sets no model, so a batch's run carries the one a DrawItem starts with; its
        // vertices are already in the world, so this relies on that being the identity.
        glUniformMatrix4fv(shadow.model, 1, GL_FALSE, caster.model.m);
        if (caster.batch.buffers)
            DrawBatchRange(caster.batch);
        else
            DrawFacing(caster, facingSun, frame.shadowFacing);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
}

// ---- the sea ----

void WorldRenderer::DrawSea() {
    if (!Ready()) return;
    std::array<Vector3, 4> corners;
    if (auto onWater = ScreenOnPlane(frame.viewProjection, frame.seaLevel)) {
        // A little past the screen's edges, so that no pixel at an edge is left out.
        Vector3 middle = ((*onWater)[0] + (*onWater)[1] + (*onWater)[2] + (*onWater)[3]) * 0.25f;
        for (size_t i = 0; i < 4; ++i) corners[i] = middle + ((*onWater)[i] - middle) * 1.02f;
    } else {
        // A view that reaches the horizon: a wide square round the view's centre.
        float extent = 4 * std::max(frame.halfWidth, frame.halfHeight) + 50;
        Vector3 c{frame.viewCentre.x, frame.seaLevel, frame.viewCentre.z};
        corners = {c + Vector3{-extent, 0, -extent}, c + Vector3{extent, 0, -extent},
                   c + Vector3{-extent, 0, extent}, c + Vector3{extent, 0, extent}};
    }
    float cornerData[12];
    for (size_t i = 0; i < 4; ++i) {
        cornerData[3 * i] = corners[i].x;
        cornerData[3 * i + 1] = corners[i].y;
        cornerData[3 * i + 2] = corners[i].z;
    }
    Color deep = frame.seaColor;
    // By day the glint is close to white; as daylight falls it sinks to a lighter shade of the sea
    // itself.
    Color glint = Mixed(Color(deep.r * 1.4f + 0.04f, deep.g * 1.4f + 0.04f, deep.b * 1.4f + 0.04f),
                        Color(0.85f, 0.97f, 1.f), frame.daylight);
    sea.shader->Use();
    glUniformMatrix4fv(sea.viewProjection, 1, GL_FALSE, frame.viewProjection.m);
    glUniform3fv(sea.corners, 4, cornerData);
    glUniform1i(sea.grid, kSeaGrid);
    glUniform2f(sea.resolution, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1f(sea.cycle, frame.cycle);
    glUniform1f(sea.time, frame.time);
    SetVec3(sea.nearColor, Scaled(deep, 0.82f));
    SetVec3(sea.farColor, Mixed(deep, Color(0.42f, 0.80f, 0.95f), 0.25f));
    SetVec3(sea.seaColor, deep);
    SetVec3(sea.glintColor, glint);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The sea leaves no depth, so the effects after it are tested against the opaque world alone;
    // land in front still hides the sea through the depth test.
    glDepthMask(GL_FALSE);
    // Over what lies under the water by the alpha it left; the frame ends opaque.
    glEnable(GL_BLEND);
    // Where the opaque step left an alpha of 0.25, the pixel becomes 0.75 of the sea and 0.25 of
    // what lies below. Without stored alpha the sea simply replaces what was there.
    if (frameHasAlpha)
        glBlendFuncSeparate(GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ZERO);
    glBindVertexArray(seaVertexArray);
    glDrawElements(GL_TRIANGLES, seaIndexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// ---- what lies over the sea ----

void WorldRenderer::DrawEffects() {
    if (!Ready()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (!translucent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Without depth writes a see-through mesh cannot hide part of a later one that crosses it;
        // the order they were sorted in does the layering.
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        for (const DrawItem& item : translucent) DrawMeshItem(item);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
    DrawParticles();

    // The depth mask must be on when the frame ends, as clearing the depth buffer does nothing
    // while it is off. The rest leaves a plain state for what draws next: no program, no culling,
    // no depth test, and the usual alpha blend function.
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    // Kept for the end because the frame's draws point at the cache's meshes. At frame 240, the
    // facing lists and batch records not used since frame 120 are dropped.
    if (frame.number % kSweepEveryFrames == 0) {
        cache.Sweep();
        facingCamera.Sweep(frame.number - kSweepEveryFrames);
        facingSun.Sweep(frame.number - kSweepEveryFrames);
        batches.Sweep(frame.number - kSweepEveryFrames);
    }
}

// Fills one buffer twice: first with the particles, blended over the world, then with the lamps'
// halos, added to it as light.
void WorldRenderer::DrawParticles() {
    auto draw = [&](bool glow) {
        int count = static_cast<int>(particleData.size() / 8);
        if (count == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        // This asks for new storage at each upload, so the halos need not wait for the draw that
        // still reads the particles.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData.size() * sizeof(float)),
                     particleData.data(), GL_STREAM_DRAW);
        glUniform1f(particles.glow, glow ? 1.f : 0.f);
        if (glow)
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    };
    auto add = [&](Vector3 p, float size, Color c) {
        particleData.insert(particleData.end(), {p.x, p.y, p.z, size, c.r, c.g, c.b, c.a});
    };
    particleData.clear();
    for (const engine::ParticleSystem* system : systems)
        for (const engine::Particle& p : system->particles()) {
            float t = p.Progress();
            Color c = p.color;
            // Full up to a progress of 0.6, half at 0.8 and gone at 1.
            if (system->fadeOut) c.a *= 1 - std::clamp((t - 0.6f) / 0.4f, 0.f, 1.f);
            add(p.position, p.size * engine::Lerp(1, system->endSizeScale, t), c);
        }
    bool anyGlow = false;
    // The same limit as in the halo loop below, an intensity of 0.18, so that no state is touched
    // when there is nothing to draw.
    for (const Lamp& lamp : lamps) anyGlow = anyGlow || lamp.intensity / 9.f >= 0.02f;
    if (particleData.empty() && !anyGlow) return;

    particles.shader->Use();
    glUniformMatrix4fv(particles.viewProjection, 1, GL_FALSE, frame.viewProjection.m);
    SetVec3(particles.right, frame.cameraRight);
    SetVec3(particles.up, frame.cameraUp);
    glUniform1f(particles.light, 0.6f + 0.4f * frame.daylight);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(particleVertexArray);
    draw(false);

    // A halo around each lamp, growing with its intensity.
    particleData.clear();
    for (const Lamp& lamp : lamps) {
        float strength = std::clamp(lamp.intensity / 9.f, 0.f, 1.f);
        if (strength < 0.02f) continue;
        // Takes out the intensity that CollectLights multiplied in, which is above zero for the
        // lamps it keeps, so that strength shows only in alpha and size. An intensity of 4.5 gives
        // a strength of 0.5, an alpha of about 0.39 and a size of 0.375 times the range.
        Color c = Scaled(lamp.color, 1 / lamp.intensity);
        c.a = 0.55f * std::sqrt(strength);
        add(lamp.position, lamp.range * (0.25f + 0.25f * strength), c);
    }
    draw(true);
    glDepthMask(GL_TRUE);
}

}  // namespace render::world
