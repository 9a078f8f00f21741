/*
 * Builds the five particle effects as ready-made objects. The builders share one path: NewSystem
 * creates a named object under the given parent and adds a ParticleSystem, the builder sets its
 * numbers, and the object is handed back rather than the component. A field that a builder does
 * not set keeps the ParticleSystem's default, so a changed default alters the effects that leave
 * it out.
 */
#include "content/pools/ParticleTemplates.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace content {

namespace {

using engine::Color;
using engine::ParticleSystem;

ParticleSystem* NewSystem(engine::Transform* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
}

}  // namespace

engine::GameObject* BuildCreateParticle(engine::Transform* parent) {
    ParticleSystem* p = NewSystem(parent, "Create Particle");
    p->burstCount = 18;
    p->shape = ParticleSystem::Shape::Sphere;
    p->radius = 0.6f;
    p->startSpeed = {1.5f, 3.5f};
    p->startSize = {0.6f, 1.2f};
    p->startLifetime = {0.5f, 0.9f};
    p->startColorA = Color::Hex(0xFFFFFF);
    p->startColorB = Color::Hex(0xE8DCC4);
    p->drag = 2.5f;
    p->gravity = -0.6f;  // dust drifts up
    p->endSizeScale = 1.5f;
    return p->gameObject;
}

engine::GameObject* BuildCircleParticle(engine::Transform* parent) {
    ParticleSystem* p = NewSystem(parent, "Circle Particle");
    p->burstCount = 40;
    p->shape = ParticleSystem::Shape::Ring;
    p->radius = 1.2f;
    // The fastest particle starts only about 1.17 times as fast as the slowest (3.5 / 3), so the
    // ring keeps its outline as it spreads. The dust puff spans about 2.3 times (3.5 / 1.5) and
    // blurs.
    p->startSpeed = {3, 3.5f};
    p->startSize = {0.3f, 0.45f};
    p->startLifetime = {0.5f, 0.6f};
    p->startColorA = Color::Hex(0xFFFFFF);
    p->startColorB = Color::Hex(0xBFE9FF);
    p->drag = 1.5f;
    p->endSizeScale = 0.4f;
    return p->gameObject;
}

engine::GameObject* BuildShowParticle(engine::Transform* parent) {
    ParticleSystem* p = NewSystem(parent, "Show Particle");
    p->burstCount = 24;
    p->shape = ParticleSystem::Shape::Cone;
    p->coneAngle = 35;
    p->startSpeed = {3, 6};
    p->startSize = {0.2f, 0.4f};
    p->startLifetime = {0.6f, 1};
    p->startColorA = Color::Hex(0xFFF6A8);
    p->startColorB = Color::Hex(0xFFFFFF);
    // Positive gravity pulls down, the opposite sign to the dust and the bubbles, so the thrown
    // sparkles fall back.
    p->gravity = 4;
    return p->gameObject;
}

engine::GameObject* BuildUpgradeParticle(engine::Transform* parent) {
    ParticleSystem* p = NewSystem(parent, "Upgrade Particle");
    // Only this effect sets a duration and a rate besides its burst; the other four leave both at
    // their defaults.
    p->duration = 0.5f;
    p->burstCount = 20;
    p->rate = 30;
    p->shape = ParticleSystem::Shape::Cone;
    p->coneAngle = 20;
    p->radius = 0.5f;
    p->startSpeed = {4, 7};
    p->startSize = {0.3f, 0.6f};
    p->startLifetime = {0.7f, 1.1f};
    p->startColorA = Color::Hex(0xFFD23F);
    p->startColorB = Color::Hex(0xFFF2B0);
    p->gravity = 3;
    return p->gameObject;
}

engine::GameObject* BuildHappinessParticle(engine::Transform* parent) {
    ParticleSystem* p = NewSystem(parent, "Happiness Particle");
    p->burstCount = 12;
    p->shape = ParticleSystem::Shape::Sphere;
    p->radius = 0.4f;
    p->startSpeed = {0.8f, 1.8f};
    p->startSize = {0.4f, 0.7f};
    p->startLifetime = {0.8f, 1.2f};
    p->startColorA = Color::Hex(0xFF7575);
    p->startColorB = Color::Hex(0xFFB3C7);
    p->drag = 1;
    p->gravity = -1.5f;  // bubbles rise
    p->endSizeScale = 0.6f;
    return p->gameObject;
}

}  // namespace content
