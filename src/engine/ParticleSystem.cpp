#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing && live.empty()) return;  // at rest: nothing to age or emit
    Simulate(Time::deltaTime());
}

// A hidden effect should not pop up half-played when its object comes back.
void ParticleSystem::OnDisable() {
    Renderables::Remove(this);
    Stop(true);
}

void ParticleSystem::Play() {
    elapsed = 0;
    toEmit = 0;
    emitting = true;
    playing = true;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    Age(dt);
    if (emitting) {
        elapsed += dt;
        if (!loop && elapsed >= duration) {
            emitting = false;
        } else if (rate > 0) {
            toEmit += rate * dt;
            int whole = static_cast<int>(toEmit);
            toEmit -= static_cast<float>(whole);
            Emit(whole);
        }
    }
    if (playing && !emitting && live.empty()) playing = false;
}

void ParticleSystem::Age(float dt) {
    bool anyDied = false;
    if (Engine::CurrentFramesDrawn()) {
        Vector3 fall{0, -gravity * dt, 0};
        float keep = std::max(0.f, 1.f - drag * dt);
        for (Particle& p : live) {
            p.age += dt;
            p.velocity = (p.velocity + fall) * keep;
            p.position += p.velocity * dt;
            anyDied = anyDied || p.age >= p.lifetime;
        }
    } else {
        for (Particle& p : live) {
            p.age += dt;
            anyDied = anyDied || p.age >= p.lifetime;
        }
    }
    if (anyDied) std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleSystem::Pick(Range r) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    return Lerp(r.min, r.max, unit(generator));
}

Vector3 ParticleSystem::RandomUnitVector() {
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (;;) {
        Vector3 v{unit(generator), unit(generator), unit(generator)};
        float m = v.SqrMagnitude();
        if (m > 1e-4f && m <= 1) return v / std::sqrt(m);
    }
}

void ParticleSystem::PickShape(Vector3& offset, Vector3& direction) {
    switch (shape) {
        case Shape::Sphere:
            direction = RandomUnitVector();
            offset = direction * radius * Pick({0, 1});
            break;
        case Shape::Cone: {
            float spread = std::tan(std::clamp(coneAngle, 0.f, 89.f) * Deg2Rad) * Pick({0, 1});
            float turn = Pick({0, 2 * std::numbers::pi_v<float>});
            direction = Vector3{std::cos(turn) * spread, 1, std::sin(turn) * spread}.Normalized();
            offset = Vector3{std::cos(turn), 0, std::sin(turn)} * radius * Pick({0, 1});
            break;
        }
        case Shape::Ring: {
            float turn = Pick({0, 2 * std::numbers::pi_v<float>});
            direction = {std::cos(turn), 0, std::sin(turn)};
            offset = direction * radius;
            break;
        }
    }
}

// Every value is drawn, drawn or not, so that the lifetimes (and with them the counts) are the
// same whether or not the frames are drawn.
void ParticleSystem::EmitOne() {
    Vector3 offset, direction;
    PickShape(offset, direction);
    const float speed = Pick(startSpeed);
    const float tint = Pick({0, 1});
    const float size = Pick(startSize);
    Particle p;
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    if (Engine::CurrentFramesDrawn()) {
        const Transform* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(direction) * speed;
        p.color = Color::Lerp(startColorA, startColorB, tint);
        p.size = size;
    }
    live.push_back(p);
}

}  // namespace engine
