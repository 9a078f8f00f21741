#pragma once
// A small CPU particle system: puffs of dust, rings, sparkles and splashes. Particles live in
// world space (a puff stays where it was made when its object moves on), are simulated in
// Update with the frame's dt and drawn by the renderer (which finds enabled systems in the
// world's Renderables) as camera-facing soft discs.
//
// Play() emits burstCount particles at once and then rate particles a second until duration
// has passed (forever when looping). The system is playing from Play() until it has stopped
// emitting and its last particle has died, or until Stop().
//
// While nothing draws the frames (Engine::FramesDrawn, false in a headless run) particles are
// born, counted and die exactly as they would be drawn, from the same random draws, but they
// neither fly nor take a place, a size or a colour: only their age and lifetime are kept. The
// particles born on one frame share their age, so they are aged as one group; while the frames
// keep one length, the frame on which a group's soonest particle dies is worked out ahead, and
// a frame only compares its number with the system's soonest death.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderables.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
    // 0 at birth, 1 at death.
    float Progress() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Component {
public:
    struct Range {
        float min = 1, max = 1;
    };
    enum class Shape {
        Sphere,  // in every direction from a ball of emitter radius
        Cone,    // upwards along the object's up axis, spread by coneAngle
        Ring,    // outwards in the object's horizontal plane from a circle of emitter radius
    };

    // Emission.
    float duration = 1;
    bool loop = false;
    int burstCount = 10;
    float rate = 0;  // particles a second after the burst
    bool playOnAwake = false;
    int maxParticles = 500;

    // Each particle's start, drawn between the ends of each range.
    Range startSpeed{2, 4};
    Range startSize{0.5f, 1};
    Range startLifetime{0.5f, 1};
    Color startColorA = Color::white();
    Color startColorB = Color::white();

    // World units per second squared, downwards; negative floats upwards (smoke).
    float gravity = 0;
    // Slows particles: the share of speed lost per second.
    float drag = 0;
    // Size at death relative to the start (0 shrinks away, above 1 grows like a ring of foam).
    float endSizeScale = 0.2f;
    // Fades the alpha to 0 over the last part of life.
    bool fadeOut = true;

    Shape shape = Shape::Sphere;
    float radius = 0.2f;
    float coneAngle = 25;  // degrees from the axis

    // Also reseeds, so that a test or a replay sees the same particles.
    void SetSeed(std::uint32_t seed) { generator.seed(seed); }

    void Play();
    // Stops emitting; the particles alive finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return playing; }
    // Neither playing nor holding a particle: it sits out the frame's updates meanwhile.
    bool AtRest() const { return !playing && live.empty(); }
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances the system by dt seconds (Update does this with the frame's dt).
    void Simulate(float dt);

    // While the frames are not drawn the ages are written in on this call (the groups keep them).
    const std::vector<Particle>& particles() const;
    int particleCount() const { return static_cast<int>(live.size()); }

    void Awake() override;
    void Update() override;
    void OnEnable() override { Renderables::Add(this); }
    void OnDisable() override;

    RenderSlot renderSlot;  // engine internals: its place in the world's renderables

private:
    float Pick(Range r);
    Vector3 RandomUnitVector();
    // Where a new particle starts and heads, in the object's space.
    void PickShape(Vector3& offset, Vector3& direction);
    void DrawShape();
    void JoinNewest(float lifetime);
    void PlanNewest();
    void EmitOne();
    void Age(float dt);
    // Particles born on one frame (or of one age when grouped): a run of `live`, which births
    // append to and deaths keep in order. Used only while the frames are not drawn.
    struct AgeGroup {
        float age = 0;           // as of frame agedTo; every frame since was steadyDt long
        float soonestDeath = 0;  // the least lifetime in the run
        int count = 0;
        std::int64_t agedTo = 0;
        std::int64_t deathFrame = 0;  // the frame on which its soonest particle dies
    };

    void AgeGroups(float dt);
    void Group();
    void Bury();
    void BuryIn(AgeGroup& group, std::size_t& read, std::size_t end, std::size_t& write);
    void CatchUp();
    float AgeNow(const AgeGroup& group) const;
    std::int64_t DeathFrame(const AgeGroup& group) const;
    void PlanDeaths();
    void WriteAges() const;

    mutable std::vector<Particle> live;  // the ages are written in when asked (particles())
    std::vector<AgeGroup> groups;
    std::int64_t frame = 0;      // undrawn frames aged
    std::int64_t nextDeath = 0;  // the first frame on which a group's soonest particle dies
    float steadyDt = 0;
    bool grouped = true;  // groups cover live (with no particle, trivially)
    std::minstd_rand generator{0x5EED};
    float elapsed = 0;
    float toEmit = 0;  // fractional particles owed by the rate
    bool emitting = false;
    bool playing = false;
};

}  // namespace engine
