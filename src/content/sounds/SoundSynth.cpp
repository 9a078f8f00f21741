#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <utility>

#include "content/sounds/MusicScore.h"
#include "content/sounds/SynthParts.h"

namespace content {

namespace {

using namespace synth;
using Samples = std::vector<float>;

// A fixed-seed generator, so the noise is the same on every run.
class Noise {
public:
    float Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state >> 40) * (2.0 / 16777216.0) - 1.0);
    }

private:
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
};

struct Tone {
    const Wave* wave = nullptr;
    double start = 0;     // seconds into the clip
    double length = 0.2;  // silent after
    double frequency = 440;
    double endFrequency = 0;  // when set, glides there, evenly in pitch, over the length
    double attack = 0.004;
    double decay = 0.2;  // seconds for the level to fall by a factor e after the attack
    double vibrato = 0;  // depth as a fraction of the frequency, at 5.5 Hz
    float gain = 0.5f;
};

// Every tone ends with a few milliseconds of fade, so none clicks when it stops.
void Add(Samples& out, const Tone& tone) {
    const ToneEnvelope shape = ToneEnvelope::Of(tone.attack, tone.decay, tone.length);
    std::size_t first = ToFrames(tone.start), count = shape.count;
    if (out.size() < first + count) out.resize(first + count, 0.f);
    double glide = tone.endFrequency > 0 ? std::pow(tone.endFrequency / tone.frequency, 1.0 / count) : 1.0;
    double frequency = tone.frequency, level = 1;
    Phase phase = 0;
    for (std::size_t n = 0; n < count; ++n) {
        double f = frequency;
        if (tone.vibrato > 0) f *= 1 + tone.vibrato * std::sin(kTau * 5.5 * n / kRate);
        out[first + n] += tone.gain * static_cast<float>(shape.At(n, level)) * tone.wave->At(phase);
        phase += Increment(f);
        frequency *= glide;
    }
}

// Sine partials of a struck bar (or the one partial of a held tone) on a wave.
void AddPartials(Samples& out, const Wave& wave, std::span<const Partial> partials, double start,
                 double frequency, float gain, double attack, double decay, double length) {
    for (const Partial& p : partials) {
        double f = frequency * p.ratio;
        if (AboveTheRate(f)) continue;
        Add(out, {.wave = &wave,
                  .start = start,
                  .length = length,
                  .frequency = f,
                  .attack = attack,
                  .decay = decay * p.decayScale,
                  .gain = gain * p.level});
    }
}

void AddStruck(Samples& out, const Waves& waves, std::span<const Partial> partials, double start,
               double frequency, float gain, double decay, double length) {
    AddPartials(out, waves.sine, partials, start, frequency, gain, kStruckAttack, decay, length);
}

// Filtered noise: a band between two one-pole low-passes, shaped like a tone.
struct Burst {
    double start = 0;
    double length = 0.03;
    double attack = 0.0005;
    double decay = 0.01;
    double lowHz = 500;
    double highHz = 8000;
    float gain = 0.3f;
};

void AddNoise(Samples& out, Noise& noise, const Burst& burst) {
    std::size_t first = ToFrames(burst.start), count = std::max<std::size_t>(ToFrames(burst.length), 1);
    if (out.size() < first + count) out.resize(first + count, 0.f);
    float high = OnePole(burst.highHz), low = OnePole(burst.lowHz), below = 0, above = 0;
    std::size_t attackFrames = std::max<std::size_t>(ToFrames(burst.attack), 1);
    double fall = std::exp(-1.0 / (burst.decay * kRate)), level = 1;
    for (std::size_t n = 0; n < count; ++n) {
        float x = noise.Next();
        above += high * (x - above);
        below += low * (x - below);
        double envelope = n < attackFrames ? static_cast<double>(n) / attackFrames : (level *= fall);
        out[first + n] += burst.gain * static_cast<float>(envelope) * (above - below);
    }
}

// Tiny high pings scattered over a stretch of time: the glitter of coins and rewards.
void AddSparkle(Samples& out, const Waves& waves, Noise& noise, double start, double span, int count,
                float gain) {
    constexpr int kNotes[] = {96, 100, 103, 105, 108, 101, 98};  // high pentatonic-ish, C7 up
    for (int i = 0; i < count; ++i) {
        double jitter = 0.3 * noise.Next() * span / count;
        double at = start + span * i / count + jitter;
        Add(out, {.wave = &waves.sine,
                  .start = std::max(at, 0.0),
                  .length = 0.12,
                  .frequency = Midi(kNotes[i % std::size(kNotes)]),
                  .attack = 0.001,
                  .decay = 0.03,
                  .gain = gain * (1.f - 0.5f * i / count)});
    }
}

// Scales to the wanted peak and fades the very end.
engine::AudioClipPtr Finish(std::string_view name, Samples samples, float peak) {
    float loudest = 0;
    for (float v : samples) loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0)
        for (float& v : samples) v *= peak / loudest;
    std::size_t fade = std::min(samples.size(), ToFrames(0.004));
    for (std::size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
    return std::make_shared<engine::AudioClip>(engine::AudioClip::FromFloats(std::string(name), samples));
}

struct Kit {
    const Waves& waves;
    Noise noise;
};

// A soft wooden tock.
Samples ButtonClick(Kit& kit) {
    Samples s;
    Add(s, {.wave = &kit.waves.sine,
            .length = 0.05,
            .frequency = 1800,
            .endFrequency = 1100,
            .attack = 0.0008,
            .decay = 0.012,
            .gain = 0.6f});
    Add(s, {.wave = &kit.waves.warm,
            .length = 0.07,
            .frequency = 620,
            .endFrequency = 540,
            .attack = 0.001,
            .decay = 0.02,
            .gain = 0.5f});
    AddNoise(
        s, kit.noise,
        {.length = 0.012, .attack = 0.0003, .decay = 0.003, .lowHz = 2000, .highHz = 9000, .gain = 0.25f});
    return s;
}

// The classic two-note coin, B5 then E6, with glitter.
Samples GetCoin(Kit& kit) {
    Samples s;
    const Waves& w = kit.waves;
    Add(s, {.wave = &w.toy,
            .length = 0.09,
            .frequency = Midi(83),
            .attack = 0.002,
            .decay = 0.06,
            .gain = 0.45f});
    Add(s, {.wave = &w.toy,
            .start = 0.075,
            .length = 0.45,
            .frequency = Midi(88),
            .attack = 0.002,
            .decay = 0.16,
            .gain = 0.5f});
    AddStruck(s, w, kGlockenspiel, 0.075, Midi(100), 0.12f, 0.2, 0.4);
    AddSparkle(s, w, kit.noise, 0.1, 0.3, 7, 0.12f);
    return s;
}

// A bell arpeggio up to a ringing chord.
Samples QuestClear(Kit& kit) {
    Samples s;
    const Waves& w = kit.waves;
    constexpr int kRun[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddStruck(s, w, kGlockenspiel, 0.09 * i, Midi(kRun[i]), 0.45f, 0.3, 0.5);
    for (int note : {84, 88}) AddStruck(s, w, kGlockenspiel, 0.36, Midi(note), 0.4f, 0.55, 0.9);
    for (int note : {72, 76, 79})
        Add(s, {.wave = &w.warm,
                .start = 0.36,
                .length = 0.85,
                .frequency = Midi(note),
                .attack = 0.02,
                .decay = 0.5,
                .gain = 0.13f});
    AddSparkle(s, w, kit.noise, 0.4, 0.5, 6, 0.1f);
    return s;
}

// A rising sweep with quick plucks climbing under it, landing on a bright bell.
Samples Upgrade(Kit& kit) {
    Samples s;
    const Waves& w = kit.waves;
    Add(s, {.wave = &w.toy,
            .length = 0.34,
            .frequency = Midi(67),
            .endFrequency = Midi(91),
            .attack = 0.01,
            .decay = 0.3,
            .gain = 0.25f});
    constexpr int kClimb[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) AddStruck(s, w, kMarimba, 0.055 * i, Midi(kClimb[i]), 0.35f, 0.18, 0.3);
    for (int note : {84, 91}) AddStruck(s, w, kGlockenspiel, 0.3, Midi(note), 0.35f, 0.4, 0.5);
    AddNoise(s, kit.noise,
             {.length = 0.32, .attack = 0.26, .decay = 0.03, .lowHz = 1500, .highHz = 6000, .gain = 0.12f});
    return s;
}

// A camera shutter: open and close, each a crisp click over a small thunk.
Samples Caputre(Kit& kit) {
    Samples s;
    const Waves& w = kit.waves;
    AddNoise(s, kit.noise, {.length = 0.03, .decay = 0.008, .lowHz = 1500, .highHz = 9000, .gain = 0.8f});
    Add(s, {.wave = &w.sine,
            .length = 0.05,
            .frequency = 170,
            .endFrequency = 80,
            .attack = 0.001,
            .decay = 0.015,
            .gain = 0.5f});
    Add(s, {.wave = &w.sine,
            .start = 0.05,
            .length = 0.02,
            .frequency = 3200,
            .attack = 0.0005,
            .decay = 0.004,
            .gain = 0.1f});
    AddNoise(s, kit.noise,
             {.start = 0.09, .length = 0.035, .decay = 0.01, .lowHz = 1200, .highHz = 6000, .gain = 0.6f});
    Add(s, {.wave = &w.sine,
            .start = 0.09,
            .length = 0.06,
            .frequency = 140,
            .endFrequency = 70,
            .attack = 0.001,
            .decay = 0.018,
            .gain = 0.35f});
    return s;
}

// A little fanfare: three quick Gs, then a held C major chord on a soft drum.
Samples World(Kit& kit) {
    Samples s;
    const Waves& w = kit.waves;
    for (int i = 0; i < 3; ++i)
        Add(s, {.wave = &w.brass,
                .start = 0.11 * i,
                .length = 0.1,
                .frequency = Midi(67),
                .attack = 0.012,
                .decay = 0.25,
                .gain = 0.3f});
    constexpr double kHold = 0.33;
    for (int note : {60, 64, 67, 72})
        Add(s, {.wave = &w.brass,
                .start = kHold,
                .length = 1.1,
                .frequency = Midi(note),
                .attack = 0.03,
                .decay = 0.7,
                .vibrato = 0.004,
                .gain = note == 72 ? 0.3f : 0.2f});
    Add(s, {.wave = &w.warm,
            .start = kHold,
            .length = 0.7,
            .frequency = Midi(48),
            .endFrequency = Midi(46),
            .attack = 0.003,
            .decay = 0.25,
            .gain = 0.45f});
    AddNoise(s, kit.noise,
             {.start = kHold,
              .length = 0.8,
              .attack = 0.002,
              .decay = 0.3,
              .lowHz = 5000,
              .highHz = 12000,
              .gain = 0.08f});
    AddStruck(s, w, kGlockenspiel, kHold, Midi(96), 0.15f, 0.4, 0.8);
    AddSparkle(s, w, kit.noise, kHold + 0.1, 0.6, 6, 0.08f);
    return s;
}

// A bubble pop.
Samples Pick(Kit& kit) {
    Samples s;
    Add(s, {.wave = &kit.waves.sine,
            .length = 0.09,
            .frequency = 350,
            .endFrequency = 1100,
            .attack = 0.002,
            .decay = 0.04,
            .gain = 0.6f});
    AddNoise(
        s, kit.noise,
        {.length = 0.008, .attack = 0.0003, .decay = 0.002, .lowHz = 3000, .highHz = 10000, .gain = 0.15f});
    return s;
}

// A cute two-syllable chirp, the villager answering the tap.
Samples CharacterClick(Kit& kit) {
    Samples s;
    const Waves& w = kit.waves;
    Add(s, {.wave = &w.warm,
            .length = 0.08,
            .frequency = Midi(76),
            .endFrequency = Midi(79),
            .attack = 0.005,
            .decay = 0.06,
            .gain = 0.45f});
    Add(s, {.wave = &w.warm,
            .start = 0.085,
            .length = 0.14,
            .frequency = Midi(81),
            .endFrequency = Midi(86),
            .attack = 0.005,
            .decay = 0.07,
            .vibrato = 0.02,
            .gain = 0.45f});
    return s;
}

// Soft and warm: a gentle heartbeat under a slow chime and a major-third glow.
Samples Heart(Kit& kit) {
    Samples s;
    const Waves& w = kit.waves;
    for (auto [at, gain] : {std::pair{0.0, 0.35f}, std::pair{0.16, 0.28f}})
        Add(s, {.wave = &w.sine,
                .start = at,
                .length = 0.14,
                .frequency = 90,
                .endFrequency = 60,
                .attack = 0.006,
                .decay = 0.04,
                .gain = gain});
    AddStruck(s, w, kChime, 0.05, Midi(77), 0.32f, 0.35, 0.7);
    AddStruck(s, w, kChime, 0.17, Midi(81), 0.32f, 0.4, 0.7);
    for (int note : {65, 69, 72})
        Add(s, {.wave = &w.warm,
                .start = 0.05,
                .length = 0.8,
                .frequency = Midi(note),
                .attack = 0.06,
                .decay = 0.35,
                .vibrato = 0.003,
                .gain = 0.1f});
    return s;
}

struct Recipe {
    Samples (*build)(Kit&);
    float peak;  // loudness against the others
};

// Same order as kEffectNames.
constexpr Recipe kRecipes[] = {{ButtonClick, 0.6f}, {GetCoin, 0.75f},        {QuestClear, 0.8f},
                               {Upgrade, 0.8f},     {Caputre, 0.75f},        {World, 0.85f},
                               {Pick, 0.6f},        {CharacterClick, 0.65f}, {Heart, 0.7f}};
static_assert(std::size(kRecipes) == kEffectNames.size());

engine::AudioClipPtr Build(const Waves& waves, std::size_t index) {
    Kit kit{waves, Noise{}};  // a fresh noise per effect: none depends on the others' order
    return Finish(kEffectNames[index], kRecipes[index].build(kit), kRecipes[index].peak);
}

class Ring {
public:
    explicit Ring(std::size_t frames) : samples(frames, 0.f) {}

    // Adds a rendered sound from the frame at; what runs past the end sounds at the start.
    void Add(const Samples& sound, std::size_t at, float gain) {
        std::size_t done = 0;
        while (done < sound.size()) {
            std::size_t run = std::min(sound.size() - done, samples.size() - at);
            for (std::size_t i = 0; i < run; ++i) samples[at + i] += gain * sound[done + i];
            done += run;
            at = 0;
        }
    }

    // A damped echo that feeds back around the ring; two passes settle the wrap.
    void Echo(double delaySeconds, float feedback, double dampHz) {
        Samples dry = samples;
        std::size_t size = samples.size(), delay = ToFrames(delaySeconds);
        float damp = OnePole(dampHz), state = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t n = 0; n < size; ++n) {
                state += damp * (samples[n >= delay ? n - delay : n + size - delay] - state);
                samples[n] = dry[n] + feedback * state;
            }
    }

    Samples samples;
};

void AddPad(Ring& ring, const Waves& waves, const Pad& pad) {
    const Wave& wave = waves.*pad.wave;
    std::size_t size = ring.samples.size();
    std::vector<float> envelope(pad.frames);  // looked up rather than worked out, a hundred times over
    for (std::size_t n = 0; n < pad.frames; ++n) envelope[n] = pad.Envelope(n);
    for (const PadVoice& voice : pad.voices) {
        auto phase = static_cast<Phase>(std::uint64_t{voice.step} * voice.first);  // wraps, as it should
        std::size_t at = voice.first;
        for (std::size_t n = 0; n < pad.frames; ++n) {
            ring.samples[at] += pad.gain * envelope[n] * wave.At(phase);
            phase += voice.step;
            if (++at == size) at = 0;
        }
    }
}

// Each note is rendered once per instrument and pitch and laid in wherever it sounds: the
// plucks and bells into a ring of their own that goes through the echo, the rest straight in.
void AddNotes(Ring& ring, const Waves& waves, std::span<const ScoreNote> notes) {
    std::map<std::pair<const Instrument*, int>, Samples> rendered;
    Ring echoed(ring.samples.size());
    for (const ScoreNote& note : notes) {
        const Instrument& kind = *note.instrument;
        auto [it, fresh] = rendered.try_emplace({&kind, note.pitch});
        if (fresh)
            AddPartials(it->second, waves.*kind.wave, kind.partials, 0, Midi(note.pitch), 1.f, kind.attack,
                        kind.decay, kind.length);
        (kind.echoed ? echoed : ring).Add(it->second, note.at, note.gain);
    }
    echoed.Echo(kEchoDelay, kEchoFeedback, kEchoDampHz);
    for (std::size_t i = 0; i < ring.samples.size(); ++i) ring.samples[i] += echoed.samples[i];
}

}  // namespace

engine::AudioClipPtr SynthesiseEffect(std::string_view name) {
    auto found = std::find(kEffectNames.begin(), kEffectNames.end(), name);
    if (found == kEffectNames.end()) return nullptr;
    Waves waves;
    return Build(waves, static_cast<std::size_t>(found - kEffectNames.begin()));
}

std::vector<engine::AudioClipPtr> SynthesiseEffects() {
    Waves waves;
    std::vector<engine::AudioClipPtr> clips;
    for (std::size_t i = 0; i < kEffectNames.size(); ++i) clips.push_back(Build(waves, i));
    return clips;
}

engine::AudioClipPtr SynthesiseMusic() {
    return SynthesiseMusic(MusicScore());
}

engine::AudioClipPtr SynthesiseMusic(const synth::Score& score) {
    Waves waves;
    Ring ring(score.loopFrames);
    AddPad(ring, waves, score.pad);
    AddNotes(ring, waves, score.notes);
    // Quieter than the effects, which play over it; no end fade, the loop has no end.
    float loudest = 0;
    for (float v : ring.samples) loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0)
        for (float& v : ring.samples) v *= kMusicPeak / loudest;
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip::FromFloats(std::string(kMusicName), ring.samples));
}

}  // namespace content
