#include "content/sounds/MusicScore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace content::synth {

namespace {

struct Chord {
    int root;                  // pitch class, C = 0
    std::array<int, 3> tones;  // pitch classes
};
constexpr Chord kC{0, {0, 4, 7}}, kAm{9, {9, 0, 4}}, kF{5, {5, 9, 0}}, kG{7, {7, 11, 2}}, kEm{4, {4, 7, 11}},
    kDm{2, {2, 5, 9}}, kGsus{7, {7, 0, 2}};
constexpr Chord kProgression[kBars] = {kC, kAm, kF,  kG,  kC,  kAm, kF,    kG,
                                       kF, kG,  kEm, kAm, kDm, kF,  kGsus, kG};

// Each pitch class in the octave from low up: a close voicing that moves little between chords.
std::array<int, 3> Voicing(const Chord& chord, int low) {
    std::array<int, 3> notes{};
    for (int i = 0; i < 3; ++i) notes[i] = low + ((chord.tones[i] - low) % 12 + 12) % 12;
    std::sort(notes.begin(), notes.end());
    return notes;
}

int Below(int pitchClass, int low) {
    return low + ((pitchClass - low) % 12 + 12) % 12;
}

constexpr double kPadFade = 0.5;  // seconds a pad chord fades in before its bar and out after
constexpr float kPadVoiceGain = 0.08f;
constexpr int kPadLow = 55;                        // the pad's voicing starts here
constexpr double kPadDetuneCents[] = {-4.0, 4.0};  // two voices a note
constexpr int kPluckLow = 67;                      // the arpeggio's voicing starts here
constexpr int kBassLow = 40;
constexpr int kRise[8] = {0, 1, 2, 1, 3, 2, 1, 2}, kFall[8] = {3, 2, 1, 2, 0, 1, 2, 1};
constexpr float kAccent[8] = {0.9f, 0.5f, 0.7f, 0.5f, 0.8f, 0.5f, 0.7f, 0.5f};
constexpr float kPluckGain = 0.3f, kBellGain = 0.09f, kBassGain = 0.3f, kOffbeatBassGain = 0.18f;

constexpr Partial kHeldTone[] = {{1, 1, 1}};
constexpr Instrument kMarimbaPluck{&Waves::sine, kMarimba, kStruckAttack, 0.5, 1.4, true};
constexpr Instrument kBell{&Waves::sine, kGlockenspiel, kStruckAttack, 0.7, 1.6, true};
constexpr Instrument kBass{&Waves::warm, kHeldTone, 0.01, 0.8, 2.2, false};

Pad PadOf(std::size_t loopFrames) {
    Pad pad{.wave = &Waves::warm,
            .gain = kPadVoiceGain,
            .frames = ToFrames(kBar + 2 * kPadFade),
            .rise = std::vector<float>(ToFrames(2 * kPadFade)),
            .voices = {}};
    for (std::size_t n = 0; n < pad.rise.size(); ++n)
        pad.rise[n] = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * n / pad.rise.size()));
    for (int bar = 0; bar < kBars; ++bar) {
        std::size_t first = LoopFrame(bar * kBar - kPadFade, loopFrames);
        for (int note : Voicing(kProgression[bar], kPadLow))
            for (double cents : kPadDetuneCents) {
                double cycles = std::round(Midi(note + cents / 100) * kLoopSeconds);
                pad.voices.push_back({first, Increment(cycles / kLoopSeconds)});
            }
    }
    return pad;
}

// Marimba arpeggios in eighths, rising through the first half and falling through the second,
// a bell on each bar of the second half, and a soft bass on the first and third beats.
std::vector<ScoreNote> NotesOf(std::size_t loopFrames) {
    std::vector<ScoreNote> notes;
    auto play = [&](double start, int pitch, float gain, const Instrument& instrument) {
        notes.push_back({LoopFrame(start, loopFrames), pitch, gain, &instrument});
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar];
        auto tones = Voicing(chord, kPluckLow);
        int ladder[4] = {tones[0], tones[1], tones[2], tones[0] + 12};
        const int* pattern = bar < kBars / 2 ? kRise : kFall;
        double start = bar * kBar;
        bool breathe = bar % 4 == 3;  // every fourth bar leaves its last eighth empty
        for (int i = 0; i < (breathe ? 7 : 8); ++i)
            play(start + i * kBeat / 2, ladder[pattern[i]], kPluckGain * kAccent[i], kMarimbaPluck);
        if (bar >= kBars / 2) play(start, tones[2] + 12, kBellGain, kBell);
        int root = Below(chord.root, kBassLow);
        play(start, root, kBassGain, kBass);
        play(start + 2 * kBeat, root, kOffbeatBassGain, kBass);
    }
    return notes;
}

}  // namespace

Score MusicScore() {
    std::size_t loopFrames = ToFrames(kLoopSeconds);
    return {.loopFrames = loopFrames, .pad = PadOf(loopFrames), .notes = NotesOf(loopFrames)};
}

}  // namespace content::synth
