// Particles aged in groups while nothing draws them are the particles aged one by one: the
// same ages, lifetimes and order frame for frame, however often the drawing comes and goes and
// whether or not the frames keep one length.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

using namespace engine;

namespace {

constexpr int kFrames = 150;

struct DrawingCase {
    std::string name;
    int drawnEvery;             // frames drawn and undrawn by turns, this many each; 0: never drawn
    int firstDrawn;             // frames drawn before the turns begin
    bool unevenFrames = false;  // some frames longer than others, as in a window
};

void PrintTo(const DrawingCase& c, std::ostream* out) {
    *out << c.name;
}

// Every frame, what is left of the system: each particle's age and lifetime, in order.
struct Frame {
    std::vector<float> ages, lifetimes;
    bool playing;
    bool operator==(const Frame&) const = default;
};

class ParticleAges : public EngineTest, public testing::WithParamInterface<DrawingCase> {
protected:
    bool DrawnAt(int frame) const {
        const DrawingCase& c = GetParam();
        if (frame < c.firstDrawn) return true;
        return c.drawnEvery > 0 && ((frame - c.firstDrawn) / c.drawnEvery) % 2 == 1;
    }
    // A looping puff with a burst and a steady rate, extra bursts (two in one frame, one between
    // frames), a stop that clears, a play again and a stop that lets the last ones die out.
    std::vector<Frame> Watch(bool alwaysDrawn) {
        GameObject* object = GameObject::Create("smoke");
        auto* system = object->AddComponent<ParticleSystem>();
        system->loop = true;
        system->burstCount = 6;
        system->rate = 25;
        system->startLifetime = {0.1f, 0.8f};
        system->SetSeed(7);
        std::vector<Frame> frames;
        for (int frame = 0; frame < kFrames; ++frame) {
            engine.SetFramesDrawn(alwaysDrawn || DrawnAt(frame));
            if (frame == 0) system->Play();
            if (frame == 20) {
                system->Emit(3);
                system->Emit(2);
            }
            if (frame == 40) system->Stop(true);
            if (frame == 45) system->Play();
            if (frame == 90) system->Stop();
            Frames(1, GetParam().unevenFrames && (frame / 9) % 3 == 2 ? 1.f / 45 : kStep);
            if (frame == 60) system->Emit(5);  // after the frame's update: born between frames
            Frame seen{{}, {}, system->isPlaying()};
            for (const Particle& p : system->particles()) {
                seen.ages.push_back(p.age);
                seen.lifetimes.push_back(p.lifetime);
            }
            frames.push_back(seen);
        }
        GameObject::Destroy(object);
        Frames(1);
        return frames;
    }
};

TEST_P(ParticleAges, AreThoseOfParticlesAgedOneByOne) {
    const std::vector<Frame> drawn = Watch(true);
    const std::vector<Frame> watched = Watch(false);
    ASSERT_EQ(watched.size(), drawn.size());
    for (size_t f = 0; f < drawn.size(); ++f) ASSERT_EQ(watched[f], drawn[f]) << "frame " << f;
    EXPECT_GT(drawn[30].ages.size(), 10u);
    EXPECT_TRUE(drawn.back().ages.empty()) << "the run covers the system's end";
}

INSTANTIATE_TEST_SUITE_P(Drawing, ParticleAges,
                         testing::Values(DrawingCase{"neverDrawn", 0, 0}, DrawingCase{"byTurnsOf7", 7, 0},
                                         DrawingCase{"everyOtherFrame", 1, 0},
                                         DrawingCase{"drawnThenNot", 0, 50},
                                         DrawingCase{"neverDrawnUneven", 0, 0, true},
                                         DrawingCase{"byTurnsUneven", 5, 0, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
