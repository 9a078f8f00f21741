#pragma once
// The background loop's score, written once: its pad voices and its notes (plucks, bells and
// the bass) with their times, pitches, levels and envelopes. The whole synthesis lays it into
// a buffer and the renderer works it out as it plays; both walk it in its order, so that every
// sample's sum is the same. Internal to the sounds.

#include <cstddef>
#include <span>
#include <vector>

#include "content/sounds/SynthParts.h"

namespace content::synth {

// Sixteen bars of 4/4 at 96 beats a minute, exactly 40 s, a loop: whatever rings past the end
// sounds again at the start.
constexpr double kBeat = 60.0 / 96;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kBars * kBar;

// How a note is played: sine partials of a struck bar, or the one partial of a held tone, on
// a wave, under an attack and an exponential fall.
struct Instrument {
    const Wave Waves::*wave;
    std::span<const Partial> partials;
    double attack;  // seconds
    double decay;   // seconds for the level to fall by a factor e, scaled by each partial
    double length;  // seconds, silent after
    bool echoed;    // with the plucks through the echo, or dry
};

struct ScoreNote {
    std::size_t at;  // the frame of the loop it starts on
    int pitch;       // MIDI note
    float gain;
    const Instrument* instrument;
};

// A pad voice turns a whole number of cycles per loop and takes its phase from its place in the
// loop, so the same note held across two chords crossfades without a dip and the loop point
// needs no fade.
struct PadVoice {
    std::size_t first;  // the frame of the loop it starts on
    Phase step;         // what its phase moves by a sample
};

struct Pad {
    const Wave Waves::*wave;
    float gain;                    // each voice's
    std::size_t frames;            // each voice's length: its bar and a fade either side
    std::vector<float> rise;       // the raised-cosine fade in; the fade out is it backwards
    std::vector<PadVoice> voices;  // by bar, then note, then detune

    // A chord's fade-out and the next one's fade-in add up to one.
    float Envelope(std::size_t n) const {
        if (n < rise.size()) return rise[n];
        return n + rise.size() >= frames ? rise[frames - 1 - n] : 1.f;
    }
};

struct Score {
    std::size_t loopFrames;
    Pad pad;
    std::vector<ScoreNote> notes;  // in the order they are added: the sums depend on it
};

// The game's loop: a pad under marimba arpeggios, bells in its second half and a soft bass.
Score MusicScore();

// The mix: the plucks ring on through a damped echo that feeds back around the loop, and the
// whole is scaled to a peak quieter than the effects, which play over it.
constexpr double kEchoDelay = 3 * kBeat / 4, kEchoDampHz = 2500;
constexpr float kEchoFeedback = 0.3f;
constexpr float kMusicPeak = 0.45f;

}  // namespace content::synth
