#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// How far ahead a death is looked for; a longer life is looked at again from there.
constexpr std::int64_t kLookAhead = 1 << 12;
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// At rest there is nothing to age or emit until Play or Emit, which wake the updates again.
void ParticleSystem::Update() {
    if (!AtRest()) Simulate(Time::deltaTime());
    if (AtRest()) SleepUpdates();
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
    WakeUpdates();
    Emit(burstCount);
}

void ParticleSystem::Clear() {
    live.clear();
    groups.clear();
    nextDeath = kNever;
}

const std::vector<Particle>& ParticleSystem::particles() const {
    if (grouped) WriteAges();
    return live;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    const int before = particleCount();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
    if (particleCount() == before) return;
    if (grouped) PlanNewest();
    WakeUpdates();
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
    if (!Engine::CurrentFramesDrawn()) {
        if (!grouped) Group();
        AgeGroups(dt);
        return;
    }
    if (grouped) {
        WriteAges();
        groups.clear();
        grouped = false;
    }
    bool anyDied = false;
    {
        Vector3 fall{0, -gravity * dt, 0};
        float keep = std::max(0.f, 1.f - drag * dt);
        for (Particle& p : live) {
            p.age += dt;
            p.velocity = (p.velocity + fall) * keep;
            p.position += p.velocity * dt;
            anyDied = anyDied || p.age >= p.lifetime;
        }
    }
    if (anyDied) std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
}

// A group's age takes the same float steps each of its particles' would, so the same particles
// die on the same frame as when they are aged one by one. While the frames keep their length
// the steps are taken only when a group is looked at.
void ParticleSystem::AgeGroups(float dt) {
    if (dt != steadyDt) {
        CatchUp();
        steadyDt = dt;
        PlanDeaths();
    }
    ++frame;
    if (frame >= nextDeath) Bury();
}

float ParticleSystem::AgeNow(const AgeGroup& group) const {
    float age = group.age;
    for (std::int64_t f = group.agedTo; f < frame; ++f) age += steadyDt;
    return age;
}

void ParticleSystem::CatchUp() {
    for (AgeGroup& group : groups) {
        group.age = AgeNow(group);
        group.agedTo = frame;
    }
}

// The first frame whose age reaches the group's soonest death, taking the steps ahead.
std::int64_t ParticleSystem::DeathFrame(const AgeGroup& group) const {
    if (!(steadyDt > 0)) return group.age >= group.soonestDeath ? group.agedTo : kNever;
    float age = group.age;
    std::int64_t at = group.agedTo;
    while (age < group.soonestDeath && at - group.agedTo < kLookAhead) {
        age += steadyDt;
        ++at;
    }
    return at;
}

void ParticleSystem::PlanDeaths() {
    nextDeath = kNever;
    for (AgeGroup& group : groups) {
        group.deathFrame = DeathFrame(group);
        nextDeath = std::min(nextDeath, group.deathFrame);
    }
}

// Drops the particles whose age reached their lifetime, keeping the others' order; only the
// groups whose death frame has come are aged and looked into.
void ParticleSystem::Bury() {
    std::size_t read = 0, write = 0;
    nextDeath = kNever;
    for (AgeGroup& group : groups) {
        const std::size_t end = read + static_cast<std::size_t>(group.count);
        if (group.deathFrame > frame) {
            std::move(live.begin() + static_cast<std::ptrdiff_t>(read),
                      live.begin() + static_cast<std::ptrdiff_t>(end),
                      live.begin() + static_cast<std::ptrdiff_t>(write));
            write += end - read;
            read = end;
        } else {
            BuryIn(group, read, end, write);
        }
        nextDeath = std::min(nextDeath, group.deathFrame);
    }
    live.resize(write);
    std::erase_if(groups, [](const AgeGroup& group) { return group.count == 0; });
}

void ParticleSystem::BuryIn(AgeGroup& group, std::size_t& read, std::size_t end, std::size_t& write) {
    group.age = AgeNow(group);
    group.agedTo = frame;
    float soonest = std::numeric_limits<float>::infinity();
    int kept = 0;
    for (; read < end; ++read) {
        if (group.age >= live[read].lifetime) continue;
        soonest = std::min(soonest, live[read].lifetime);
        live[write++] = live[read];
        ++kept;
    }
    group.count = kept;
    group.soonestDeath = soonest;
    group.deathFrame = kept > 0 ? DeathFrame(group) : kNever;
}

// Particles of one age have the same future: the runs of equal ages become the groups.
void ParticleSystem::Group() {
    groups.clear();
    for (const Particle& p : live) {
        if (groups.empty() || groups.back().age != p.age) groups.push_back({p.age, p.lifetime, 0, frame, 0});
        AgeGroup& group = groups.back();
        group.soonestDeath = std::min(group.soonestDeath, p.lifetime);
        ++group.count;
    }
    grouped = true;
    PlanDeaths();
}

void ParticleSystem::WriteAges() const {
    std::size_t at = 0;
    for (const AgeGroup& group : groups) {
        const float age = AgeNow(group);
        for (int i = 0; i < group.count; ++i) live[at++].age = age;
    }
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

// The draws PickShape makes, without working out where they point.
void ParticleSystem::DrawShape() {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    switch (shape) {
        case Shape::Sphere:
            RandomUnitVector();  // how many draws it takes depends on what they give
            unit(generator);
            break;
        case Shape::Cone:
            for (int i = 0; i < 3; ++i) unit(generator);
            break;
        case Shape::Ring:
            unit(generator);
            break;
    }
}

// Every value is drawn, drawn or not, so that the lifetimes (and with them the counts) are the
// same whether or not the frames are drawn.
void ParticleSystem::EmitOne() {
    Particle p;
    if (Engine::CurrentFramesDrawn()) {
        Vector3 offset, direction;
        PickShape(offset, direction);
        const float speed = Pick(startSpeed);
        const float tint = Pick({0, 1});
        p.size = Pick(startSize);
        p.lifetime = std::max(1e-3f, Pick(startLifetime));
        const Transform* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(direction) * speed;
        p.color = Color::Lerp(startColorA, startColorB, tint);
    } else {
        DrawShape();
        for (int i = 0; i < 3; ++i) Pick({0, 1});  // speed, tint, size
        p.lifetime = std::max(1e-3f, Pick(startLifetime));
    }
    live.push_back(p);
    if (grouped) JoinNewest(p.lifetime);
}

// A particle born this frame joins the group born this frame (age 0: not yet aged).
void ParticleSystem::JoinNewest(float lifetime) {
    if (groups.empty() || groups.back().agedTo != frame || groups.back().age != 0)
        groups.push_back({0, lifetime, 0, frame, 0});
    AgeGroup& group = groups.back();
    ++group.count;
    group.soonestDeath = std::min(group.soonestDeath, lifetime);
}

// Once a burst is born: when the group it joined loses its first particle.
void ParticleSystem::PlanNewest() {
    AgeGroup& group = groups.back();
    group.deathFrame = DeathFrame(group);
    nextDeath = std::min(nextDeath, group.deathFrame);
}

}  // namespace engine
