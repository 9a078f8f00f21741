#pragma once
// What the whole synthesis of the sounds and the music made as it plays share: the waves, the
// units, the instruments and the music's score. Internal to the sounds.

#include <algorithm>
#include <array>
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

// The music: sixteen bars of 4/4 at 96 beats a minute, exactly 40 s, a loop: whatever rings
// past the end sounds again at the start.
constexpr double kBeat = 60.0 / 96;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kBars * kBar;

struct Chord {
    int root;                  // pitch class, C = 0
    std::array<int, 3> tones;  // pitch classes
};
constexpr Chord kC{0, {0, 4, 7}}, kAm{9, {9, 0, 4}}, kF{5, {5, 9, 0}}, kG{7, {7, 11, 2}}, kEm{4, {4, 7, 11}},
    kDm{2, {2, 5, 9}}, kGsus{7, {7, 0, 2}};
constexpr Chord kProgression[kBars] = {kC, kAm, kF,  kG,  kC,  kAm, kF,    kG,
                                       kF, kG,  kEm, kAm, kDm, kF,  kGsus, kG};

// Each pitch class in the octave from low up: a close voicing that moves little between chords.
inline std::array<int, 3> Voicing(const Chord& chord, int low) {
    std::array<int, 3> notes{};
    for (int i = 0; i < 3; ++i) notes[i] = low + ((chord.tones[i] - low) % 12 + 12) % 12;
    std::sort(notes.begin(), notes.end());
    return notes;
}

inline int Below(int pitchClass, int low) {
    return low + ((pitchClass - low) % 12 + 12) % 12;
}

// The frame of the loop a time falls on, wrapping either way.
inline std::size_t LoopFrame(double seconds, std::size_t loopFrames) {
    auto frames = static_cast<std::int64_t>(std::lround(seconds * kRate));
    auto size = static_cast<std::int64_t>(loopFrames);
    return static_cast<std::size_t>((frames % size + size) % size);
}

// How the loop is played; the whole synthesis and the one made as it plays read the same
// numbers.
constexpr double kPadFade = 0.5;  // seconds a pad chord fades in before its bar and out after
constexpr float kPadVoiceGain = 0.08f;
constexpr int kPadLow = 55;                  // the pad's voicing starts here
constexpr double kPadDetuneCents[] = {-4.0, 4.0};  // two voices a note
constexpr int kPluckLow = 67;                // the arpeggio's voicing starts here
constexpr int kBassLow = 40;
constexpr int kRise[8] = {0, 1, 2, 1, 3, 2, 1, 2}, kFall[8] = {3, 2, 1, 2, 0, 1, 2, 1};
constexpr float kAccent[8] = {0.9f, 0.5f, 0.7f, 0.5f, 0.8f, 0.5f, 0.7f, 0.5f};
constexpr float kPluckGain = 0.3f, kBellGain = 0.09f, kBassGain = 0.3f, kOffbeatBassGain = 0.18f;
constexpr double kMarimbaDecay = 0.5, kMarimbaLength = 1.4, kBellDecay = 0.7, kBellLength = 1.6;
constexpr double kBassAttack = 0.01, kBassDecay = 0.8, kBassLength = 2.2;
constexpr double kEchoDelay = 3 * kBeat / 4, kEchoDampHz = 2500;
constexpr float kEchoFeedback = 0.3f;
constexpr float kMusicPeak = 0.45f;  // quieter than the effects, which play over it

// The tone of a struck note's partials: attack and release in frames as the synthesis makes
// every tone.
constexpr double kStruckAttack = 0.0015;
constexpr double kToneRelease = 0.006;

}  // namespace content::synth
