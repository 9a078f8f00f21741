#include "render/world/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "render/GL.h"
#include "render/world/WorldShaders.h"

namespace render::world {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

struct WorldRenderer::Frame {
    Matrix4x4 viewProjection;
    Vector3 cameraRight, cameraUp, viewCentre;
    float halfWidth = 1, halfHeight = 1;
    float seaLevel = 0;
    float time = 0;
    Color seaColor;
    Vector3 sunDirection{0.3f, 0.8f, -0.5f};  // towards the sun
    Color sunColor = Color::black();
    float daylight = 0;  // the sun's intensity, 0..1
    Color sky, ground;
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<const engine::ParticleSystem*> systems;
    std::vector<Lamp> lamps;
};

namespace {

Color Scaled(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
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

}  // namespace

WorldRenderer::WorldRenderer()
    : mesh(Shader::Compile("world meshes", shaders::kMeshVertex, shaders::kMeshFragment)),
      sea(Shader::Compile("sea surface", shaders::kSeaVertex, shaders::kSeaFragment)),
      particles(Shader::Compile("particles", shaders::kParticleVertex, shaders::kParticleFragment)),
      shadow(Shader::Compile("ground shadows", shaders::kShadowVertex, shaders::kShadowFragment)) {
    if (mesh) meshUniforms = Uniforms(*mesh);
    if (sea) seaUniforms = Uniforms(*sea);
    if (particles) particleUniforms = Uniforms(*particles);
    if (shadow) shadowUniforms = Uniforms(*shadow);
    glUseProgram(0);
    glGenVertexArrays(1, &emptyVertexArray);
    glGenVertexArrays(1, &particleVertexArray);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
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
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteVertexArrays(1, &particleVertexArray);
    glDeleteBuffers(1, &particleBuffer);
}

void WorldRenderer::Draw(engine::World& world, const float* view, const float* projection,
                         const engine::RenderSettings& settings, double time, int cullingMask) {
    if (!Ready()) return;
    Frame frame;
    frame.seaLevel = settings.seaLevel;
    Matrix4x4 viewMatrix = FromArray(view), projectionMatrix = FromArray(projection);
    frame.viewProjection = projectionMatrix * viewMatrix;
    Matrix4x4 cameraToWorld = viewMatrix.AffineInverse();
    frame.cameraRight = cameraToWorld.MultiplyVector({1, 0, 0}).Normalized();
    frame.cameraUp = cameraToWorld.MultiplyVector({0, 1, 0}).Normalized();
    Vector3 forward = cameraToWorld.MultiplyVector({0, 0, -1}).Normalized();
    Vector3 eye = cameraToWorld.GetPosition();
    // Where the middle of the screen meets the water: the centre of the haze and the sea sheet.
    frame.viewCentre = forward.y < -0.01f ? eye + forward * ((frame.seaLevel - eye.y) / forward.y) : eye;
    frame.halfHeight = 1 / std::max(std::fabs(projectionMatrix(1, 1)), 1e-6f);
    frame.halfWidth = 1 / std::max(std::fabs(projectionMatrix(0, 0)), 1e-6f);
    // The waves repeat after 10 minutes, so the clock can run for days without the shaders
    // losing precision.
    frame.time = static_cast<float>(std::fmod(time, 600.0));
    frame.seaColor = settings.backgroundColor;

    Collect(world, cullingMask, frame);
    // The sky's light is the settings' ambient (the day/night cycle tints it); what comes up
    // from below is that light off the sea.
    Color ambient = settings.ambientLight;
    frame.sky = Scaled(ambient, 0.9f);
    frame.ground = Scaled(Color::Lerp(ambient, frame.seaColor, 0.5f), 0.75f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawMeshes(frame);
    if (drawShadows) DrawShadows(frame);
    if (drawSeaSurface) DrawSea(frame);
    DrawParticles(frame);

    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    cache.Sweep();
}

void WorldRenderer::Collect(engine::World& world, int cullingMask, Frame& frame) {
    const engine::Light* sun = nullptr;
    world.ForEachLiveComponent([&](engine::Component* c) {
        int layer = c->gameObject->layer;
        bool seen = layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(c)) {
            if (seen && r->mesh) frame.renderers.push_back(r);
        } else if (auto* light = dynamic_cast<const engine::Light*>(c)) {
            if (light->intensity <= 0) return;
            if (light->type == engine::LightType::Directional) {
                if (!sun || light->intensity > sun->intensity) sun = light;
            } else {
                frame.lamps.push_back({light->Position(), Scaled(light->color, light->intensity),
                                       std::max(light->range, 0.01f), light->intensity});
            }
        } else if (auto* system = dynamic_cast<const engine::ParticleSystem*>(c)) {
            if (seen && system->particleCount() > 0) frame.systems.push_back(system);
        }
    });
    if (sun) {
        frame.sunDirection = -sun->Direction().Normalized();
        frame.daylight = std::clamp(sun->intensity, 0.f, 1.f);
        frame.sunColor = Scaled(sun->color, sun->intensity * 0.6f);
    }
}

void WorldRenderer::SetLamps(const Frame& frame, Vector3 centre, float radius) {
    // The lamps that reach this object, strongest first.
    struct Reach {
        float score;
        const Lamp* lamp;
    };
    std::vector<Reach> reach;
    for (const Lamp& lamp : frame.lamps) {
        float gap = Vector3::Distance(lamp.position, centre) - radius;
        if (gap < lamp.range)
            reach.push_back({lamp.intensity * (1 - std::max(gap, 0.f) / lamp.range), &lamp});
    }
    int count = std::min<int>(static_cast<int>(reach.size()), kMaxLampsPerMesh);
    std::partial_sort(reach.begin(), reach.begin() + count, reach.end(),
                      [](const Reach& a, const Reach& b) { return a.score > b.score; });
    float positions[4 * kMaxLampsPerMesh] = {}, colors[4 * kMaxLampsPerMesh] = {};
    for (int i = 0; i < count; ++i) {
        const Lamp& l = *reach[static_cast<size_t>(i)].lamp;
        float* p = positions + 4 * i;
        float* c = colors + 4 * i;
        p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = l.range;
        c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = 1;
    }
    meshUniforms.Int("uLampCount", count);
    meshUniforms.Vec4Array("uLampPosition", positions, kMaxLampsPerMesh);
    meshUniforms.Vec4Array("uLampColor", colors, kMaxLampsPerMesh);
}

void WorldRenderer::DrawMeshes(const Frame& frame) {
    mesh->Use();
    Uniforms& u = meshUniforms;
    u.Matrix4("uViewProjection", frame.viewProjection.m);
    u.Vec3("uSunDirection", frame.sunDirection);
    u.Vec3("uSunColor", frame.sunColor);
    u.Vec3("uSkyColor", frame.sky);
    u.Vec3("uGroundColor", frame.ground);
    u.Vec3("uSeaColor", frame.seaColor);
    u.Float("uSeaLevel", frame.seaLevel);
    u.Float("uTime", frame.time);
    u.Vec3("uFogCentre", frame.viewCentre);
    float reach = std::max(frame.halfWidth, frame.halfHeight);
    u.Vec3("uFogParams", Vector3{reach * 0.9f, reach * 2.4f, 0.45f});
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    for (engine::MeshRenderer* r : frame.renderers) {
        const GpuMesh* gpu = cache.Get(r->mesh);
        if (!gpu) continue;
        Matrix4x4 model = engine::LocalToWorldMatrix(*r->transform());
        float normal[9];
        Upper3x3(model.NormalMatrix(), normal);
        u.Matrix4("uModel", model.m);
        u.Matrix3("uNormalMatrix", normal);
        u.Vec4("uTint", r->color);
        u.Float("uEmissive", r->emissive ? 1.f : 0.f);
        engine::Bounds box = r->WorldBounds();
        SetLamps(frame, box.Center(), box.Size().Magnitude() * 0.5f);
        // Our faces run clockwise from the front; a mirrored object turns them round.
        glFrontFace(model.Determinant3x3() < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->vertexArray);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_CULL_FACE);
}

void WorldRenderer::DrawShadows(const Frame& frame) {
    if (frame.daylight <= 0.02f) return;
    // Light from near the horizon would stretch shadows across the map: keep the sun high.
    Vector3 travel = -frame.sunDirection;
    travel.y = std::min(travel.y, -0.35f);
    travel = travel.Normalized();
    auto casters = [&](float plane) {
        shadowUniforms.Float("uPlane", plane);
        for (engine::MeshRenderer* r : frame.renderers) {
            if (!r->castShadows || r->emissive) continue;
            const GpuMesh* gpu = cache.Get(r->mesh);
            if (!gpu) continue;
            Matrix4x4 model = engine::LocalToWorldMatrix(*r->transform());
            shadowUniforms.Matrix4("uModel", model.m);
            glBindVertexArray(gpu->vertexArray);
            glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    };
    shadow->Use();
    shadowUniforms.Matrix4("uViewProjection", frame.viewProjection.m);
    shadowUniforms.Vec3("uSunTravel", travel);
    shadowUniforms.Float("uGround", groundLevel);
    const float band = 0.06f;
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    // First mark where a surface lies no deeper than just under the ground...
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthFunc(GL_GEQUAL);
    casters(groundLevel - band);
    // ...then shade those of them no nearer than just over it, each pixel once.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    float strength = 0.38f * frame.daylight;
    shadowUniforms.Vec4("uShade", Color(1 - strength * 0.95f, 1 - strength * 0.9f, 1 - strength * 0.7f, 1));
    casters(groundLevel + band);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawSea(const Frame& frame) {
    sea->Use();
    seaUniforms.Matrix4("uViewProjection", frame.viewProjection.m);
    Vector3 centre{frame.viewCentre.x, frame.seaLevel, frame.viewCentre.z};
    seaUniforms.Vec3("uCentre", centre);
    // The sheet reaches past every corner of the screen, seen at a slant.
    seaUniforms.Float("uExtent", 4 * std::max(frame.halfWidth, frame.halfHeight) + 50);
    seaUniforms.Vec3("uSeaColor", frame.seaColor);
    seaUniforms.Float("uTime", frame.time);
    seaUniforms.Float("uBrightness", frame.daylight);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawParticles(const Frame& frame) {
    auto draw = [&](bool glow) {
        int count = static_cast<int>(particleData.size() / 8);
        if (count == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData.size() * sizeof(float)),
                     particleData.data(), GL_STREAM_DRAW);
        particleUniforms.Float("uGlow", glow ? 1.f : 0.f);
        glBlendFunc(glow ? GL_ONE : GL_SRC_ALPHA, glow ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    };
    auto add = [&](Vector3 p, float size, Color c) {
        particleData.insert(particleData.end(), {p.x, p.y, p.z, size, c.r, c.g, c.b, c.a});
    };
    particles->Use();
    particleUniforms.Matrix4("uViewProjection", frame.viewProjection.m);
    particleUniforms.Vec3("uRight", frame.cameraRight);
    particleUniforms.Vec3("uUp", frame.cameraUp);
    particleUniforms.Float("uLight", 0.6f + 0.4f * frame.daylight);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVertexArray);

    particleData.clear();
    for (const engine::ParticleSystem* system : frame.systems)
        for (const engine::Particle& p : system->particles()) {
            float t = p.Progress();
            Color c = p.color;
            if (system->fadeOut) c.a *= 1 - std::clamp((t - 0.6f) / 0.4f, 0.f, 1.f);
            add(p.position, p.size * engine::Lerp(1, system->endSizeScale, t), c);
        }
    draw(false);

    // A halo around each lamp, growing with its intensity.
    particleData.clear();
    for (const Lamp& lamp : frame.lamps) {
        float strength = std::clamp(lamp.intensity / 9.f, 0.f, 1.f);
        if (strength < 0.02f) continue;
        Color c = Scaled(lamp.color, 1 / lamp.intensity);
        c.a = 0.55f * std::sqrt(strength);
        add(lamp.position, lamp.range * (0.25f + 0.25f * strength), c);
    }
    draw(true);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
}

}  // namespace render::world
