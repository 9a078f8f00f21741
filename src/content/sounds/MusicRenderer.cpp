#include "content/sounds/MusicRenderer.h"

#include <algorithm>
#include <cmath>

namespace content {

using namespace synth;

namespace {

constexpr std::size_t kBlock = 4096;

// Calls add(first, last, offset) for the samples [first, last) of a sound that starts at `at`
// in the loop and lasts count frames, as far as they fall in [from, to) of the loop (offset:
// where the first of them goes from `from`). What runs past the loop's end sounds at its start.
template <class Add>
void ForOverlap(std::size_t at, std::size_t count, std::size_t from, std::size_t to, std::size_t size,
                Add add) {
    std::size_t lo = std::max(from, at), hi = std::min({to, at + count, size});
    if (lo < hi) add(lo - at, hi - at, lo - from);
    if (at + count <= size) return;
    lo = from;
    hi = std::min(to, at + count - size);
    if (lo < hi) add(lo + size - at, hi + size - at, lo - from);
}

}  // namespace

MusicRenderer::MusicRenderer() : MusicRenderer(MusicScore()) {}

// The notes keep the score's order within each part, as the whole synthesis adds them, so that
// every sum is the same.
MusicRenderer::MusicRenderer(const Score& score)
    : loopFrames(static_cast<std::int64_t>(score.loopFrames)),
      pad(score.pad),
      ring(kBlock),
      dry(kBlock),
      wet(kBlock) {
    for (const ScoreNote& note : score.notes)
        (note.instrument->echoed ? echoedNotes : dryNotes).push_back(NoteOf(note));
    echoDamp = OnePole(kEchoDampHz);
}

MusicRenderer::Note MusicRenderer::NoteOf(const ScoreNote& scored) const {
    const Instrument& kind = *scored.instrument;
    Note note{.at = scored.at,
              .envelope = ToneEnvelope::Of(kind.attack, kind.decay, kind.length),
              .gain = scored.gain,
              .partials = {}};
    for (const synth::Partial& p : kind.partials) {
        double f = Midi(scored.pitch) * p.ratio;
        if (AboveTheRate(f)) continue;
        note.partials.push_back(
            {.wave = &(waves.*kind.wave),
             .step = Increment(f),
             .gain = p.level,
             .envelope = ToneEnvelope::Of(kind.attack, kind.decay * p.decayScale, kind.length)});
    }
    return note;
}

// The levels fall by one multiplication a sample, as the whole synthesis runs them: a note is
// only ever moved forward from where it is, or started again.
void MusicRenderer::Note::Reach(std::size_t n) {
    if (n < reached) {
        for (Partial& p : partials) p.level = 1;
        reached = 0;
    }
    for (Partial& p : partials)
        for (std::size_t j = std::max(reached, p.envelope.attackFrames); j < n; ++j)
            p.level *= p.envelope.fall;
    reached = n;
}

void MusicRenderer::Note::AddTo(float* out, std::size_t from, std::size_t to) {
    Reach(from);
    for (std::size_t n = from; n < to; ++n) {
        bool releasing = envelope.Releasing(n);
        double release = releasing ? envelope.Release(n) : 1.0;
        float sum = 0.f;
        for (Partial& p : partials) {
            double level = p.envelope.Level(n, p.level);
            if (releasing) level *= release;
            sum += p.gain * static_cast<float>(level) * p.wave->At(p.step * static_cast<Phase>(n));
        }
        out[n - from] += gain * sum;
    }
    reached = to;
}

void MusicRenderer::AddPad(std::span<float> out, std::size_t from) const {
    const Wave& wave = waves.*pad.wave;
    auto size = static_cast<std::size_t>(loopFrames);
    for (const PadVoice& voice : pad.voices)
        ForOverlap(voice.first, pad.frames, from, from + out.size(), size,
                   [&](std::size_t first, std::size_t last, std::size_t offset) {
                       for (std::size_t n = first; n < last; ++n) {
                           auto phase = static_cast<Phase>(std::uint64_t{voice.step} * (voice.first + n));
                           out[offset + n - first] += pad.gain * pad.Envelope(n) * wave.At(phase);
                       }
                   });
}

void MusicRenderer::AddNotes(std::vector<Note>& notes, std::span<float> out, std::size_t from,
                             std::size_t size) {
    for (Note& note : notes)
        ForOverlap(note.at, note.envelope.count, from, from + out.size(), size,
                   [&](std::size_t first, std::size_t last, std::size_t offset) {
                       note.AddTo(out.data() + offset, first, last);
                   });
}

void MusicRenderer::Echo::Run(std::span<const float> in, std::span<float> out, float damp) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        state += damp * (line[head] - state);
        float sound = in[i] + kEchoFeedback * state;
        line[head] = sound;
        if (++head == line.size()) head = 0;
        out[i] = sound;
    }
}

std::span<const float> MusicRenderer::Next(std::size_t frames, bool withRing) {
    auto size = static_cast<std::size_t>(loopFrames);
    std::span<float> plucked(dry.data(), frames), echoed(wet.data(), frames);
    std::fill(plucked.begin(), plucked.end(), 0.f);
    AddNotes(echoedNotes, plucked, position, size);
    echo.Run(plucked, echoed, echoDamp);
    std::size_t from = position;
    position += frames;
    if (!withRing) return echoed;
    std::span<float> sum(ring.data(), frames);
    std::fill(sum.begin(), sum.end(), 0.f);
    AddPad(sum, from);
    AddNotes(dryNotes, sum, from, size);
    for (std::size_t i = 0; i < frames; ++i) sum[i] += echoed[i];
    return sum;
}

// The whole synthesis echoes the plucks twice around the loop, so what is heard is the second
// time round: it starts from the first round's end.
bool MusicRenderer::Measure(const std::atomic<bool>* stop) {
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    auto size = static_cast<std::size_t>(loopFrames);
    echo.line.assign(ToFrames(kEchoDelay), 0.f);
    AddNotes(echoedNotes, echo.line, size - echo.line.size(), size);
    echo.head = 0;
    echo.state = 0;
    for (position = 0; position < size;) {
        if (stopped()) return false;
        Next(std::min(kBlock, size - position), false);
    }
    echoAtStart = echo;
    float loudest = 0;
    for (position = 0; position < size;) {
        if (stopped()) return false;
        for (float v : Next(std::min(kBlock, size - position), true))
            loudest = std::max(loudest, std::fabs(v));
    }
    if (loudest > 0) scale = kMusicPeak / loudest;
    Seek(0);
    return true;
}

void MusicRenderer::Seek(std::int64_t to) {
    auto target = static_cast<std::size_t>((to % loopFrames + loopFrames) % loopFrames);
    position = 0;
    echo = echoAtStart;
    while (position < target) Next(std::min(kBlock, target - position), false);
}

void MusicRenderer::Render(std::span<std::int16_t> out) {
    auto size = static_cast<std::size_t>(loopFrames);
    for (std::size_t done = 0; done < out.size();) {
        if (position == size) {
            position = 0;
            echo = echoAtStart;
        }
        std::size_t frames = std::min({kBlock, out.size() - done, size - position});
        std::span<const float> sound = Next(frames, true);
        for (std::size_t i = 0; i < frames; ++i)
            out[done + i] = engine::AudioClip::ToSample(sound[i] * scale);
        done += frames;
    }
}

}  // namespace content
