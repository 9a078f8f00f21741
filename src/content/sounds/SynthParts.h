#pragma once
// What the whole synthesis of the sounds and the music made as it plays share: the waves, the
// units and the struck instruments' partials. Internal to the sounds.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/Audio.h"

namespace content::synth {

constexpr double kRate = engine::kAudioSampleRate;
constexpr double kTau = 2 * std::numbers::pi;

inline double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline std::size_t ToFrames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Oscillator phase as a fraction of a cycle in 32 bits: it wraps by itself and indexes the
// wave tables without a float-to-int conversion.
using Phase = std::uint32_t;
constexpr double kPhaseUnit = 4294967296.0;
inline Phase Increment(double hz) {
    return static_cast<Phase>(static_cast<std::int64_t>(hz / kRate * kPhaseUnit));
}

// One cycle of a waveform built from harmonic levels, read with linear interpolation: a table
// look-up a sample instead of a sine per partial keeps start-up fast.
class Wave {
public:
    Wave(std::initializer_list<float> harmonics) : table(kSize + 1) {
        float peak = 0;
        for (int i = 0; i <= kSize; ++i) {
            double x = kTau * i / kSize, sum = 0;
            int harmonic = 1;
            for (float level : harmonics) sum += level * std::sin(harmonic++ * x);
            table[i] = static_cast<float>(sum);
            peak = std::max(peak, std::fabs(table[i]));
        }
        for (float& v : table) v /= peak;
    }

    float At(Phase phase) const {
        Phase i = phase >> kFractionBits;
        float t = static_cast<float>(phase & kFractionMask) * (1.f / (1u << kFractionBits));
        return table[i] + t * (table[i + 1] - table[i]);
    }

private:
    static constexpr int kSizeBits = 11;
    static constexpr int kSize = 1 << kSizeBits;
    static constexpr int kFractionBits = 32 - kSizeBits;
    static constexpr Phase kFractionMask = (1u << kFractionBits) - 1;
    std::vector<float> table;
};

struct Waves {
    Wave sine{1.f};
    Wave warm{1.f, 0.3f, 0.12f, 0.05f};                             // round, a little body
    Wave toy{1.f, 0.f, 0.3f, 0.f, 0.15f, 0.f, 0.07f};               // a softened square
    Wave brass{1.f, 0.6f, 0.45f, 0.3f, 0.22f, 0.15f, 0.1f, 0.07f};  // bright, for the fanfare
};

// A struck bar or bell: sine partials at fixed ratios, the higher ones dying sooner.
struct Partial {
    double ratio;
    float level;
    double decayScale;
};
constexpr Partial kGlockenspiel[] = {{1, 1, 1}, {2.76, 0.3f, 0.45}, {5.4, 0.12f, 0.25}, {8.93, 0.05f, 0.15}};
constexpr Partial kMarimba[] = {{1, 1, 1}, {3.93, 0.2f, 0.15}, {9.2, 0.05f, 0.06}};
constexpr Partial kChime[] = {{1, 1, 1}, {2.0, 0.18f, 0.6}, {3.0, 0.05f, 0.4}};

// The frame of the loop a time falls on, wrapping either way.
inline std::size_t LoopFrame(double seconds, std::size_t loopFrames) {
    auto frames = static_cast<std::int64_t>(std::lround(seconds * kRate));
    auto size = static_cast<std::int64_t>(loopFrames);
    return static_cast<std::size_t>((frames % size + size) % size);
}

// The coefficient of a one-pole low-pass at hz: the share of the way to its input it moves a
// sample.
inline float OnePole(double hz) {
    return static_cast<float>(1.0 - std::exp(-kTau * hz / kRate));
}

// A partial this high would fold back below what the rate can carry: it is left out.
inline bool AboveTheRate(double hz) {
    return hz > kRate * 0.45;
}

// A struck note's partials rise this fast; every tone ends with this fade, so none clicks
// when it stops.
constexpr double kStruckAttack = 0.0015;
constexpr double kToneRelease = 0.006;

// A tone's level in frames: a straight rise over the attack, then a fall by a factor e every
// decay seconds, and the release's fade over its last frames. The whole synthesis and the
// music made as it plays run the same multiplications, so their levels are the same.
struct ToneEnvelope {
    std::size_t count;  // the tone's length, silent after
    std::size_t attackFrames;
    std::size_t releaseFrames;
    double fall;  // the level's factor a frame after the attack

    static ToneEnvelope Of(double attack, double decay, double length) {
        std::size_t count = std::max<std::size_t>(ToFrames(length), 1);
        return {.count = count,
                .attackFrames = std::max<std::size_t>(ToFrames(attack), 1),
                .releaseFrames = std::min(count, ToFrames(kToneRelease)),
                .fall = std::exp(-1.0 / (decay * kRate))};
    }

    // The level at frame n but for the release; level carries the fall from frame to frame.
    double Level(std::size_t n, double& level) const {
        return n < attackFrames ? static_cast<double>(n) / attackFrames : (level *= fall);
    }
    // Whether frame n is in the release, and the share of the level left there.
    bool Releasing(std::size_t n) const { return n + releaseFrames > count; }
    double Release(std::size_t n) const { return static_cast<double>(count - n) / releaseFrames; }

    double At(std::size_t n, double& level) const {
        double envelope = Level(n, level);
        if (Releasing(n)) envelope *= Release(n);
        return envelope;
    }
};

}  // namespace content::synth
