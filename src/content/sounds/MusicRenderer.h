#pragma once
// The background loop made a stretch at a time, in order, sample for sample what the whole
// synthesis (SynthesiseMusic) gives: each note is worked out where it sounds instead of being
// rendered once and laid into a 40-second buffer. What it keeps is a few hundred kilobytes:
// the notes' running levels, the echo's delay line and a block of scratch.

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "content/sounds/MusicScore.h"
#include "content/sounds/SynthParts.h"

namespace content {

class MusicRenderer {
public:
    // The game's loop (synth::MusicScore()), or any other score's; the score need not outlive it.
    MusicRenderer();
    explicit MusicRenderer(const synth::Score& score);

    // The loop's length in frames.
    std::int64_t frameCount() const { return loopFrames; }

    // Runs through the loop once to learn what its start needs: the echo that rings on from its
    // end, and the loudest sample, which sets the loudness. About two loops' work; false when
    // stop was set before the end. Nothing else may be called before it has returned true.
    bool Measure(const std::atomic<bool>* stop = nullptr);

    // Moves to position in the loop: at once to its start, elsewhere by running the echo there.
    void Seek(std::int64_t position);

    // The next samples, rounded to 16 bits as a kept clip is; past the end the start follows.
    void Render(std::span<std::int16_t> out);

private:
    // A struck or held note's partials, each with its level as the synthesis runs it on.
    struct Partial {
        const synth::Wave* wave = nullptr;
        synth::Phase step = 0;
        float gain = 0;
        synth::ToneEnvelope envelope{};
        double level = 1;
    };
    struct Note {
        std::size_t at = 0;              // where it starts in the loop
        synth::ToneEnvelope envelope{};  // its length and release, which all its partials share
        float gain = 0;
        std::vector<Partial> partials;
        std::size_t reached = 0;  // the sample the partials' levels are at

        void Reach(std::size_t n);
        void AddTo(float* out, std::size_t from, std::size_t to);
    };
    // The damped echo that feeds back around the loop.
    struct Echo {
        std::vector<float> line;  // the last delay's output, oldest at head
        std::size_t head = 0;
        float state = 0;

        void Run(std::span<const float> dry, std::span<float> wet, float damp);
    };

    Note NoteOf(const synth::ScoreNote& note) const;
    // The notes' sum over [from, from + out.size()) of the loop, which must not wrap.
    void AddPad(std::span<float> out, std::size_t from) const;
    static void AddNotes(std::vector<Note>& notes, std::span<float> out, std::size_t from, std::size_t size);
    // The plucks through the echo, and the pad and the bass, unscaled, over the next block.
    std::span<const float> Next(std::size_t frames, bool withRing);

    synth::Waves waves;
    std::int64_t loopFrames = 0;
    synth::Pad pad;
    std::vector<Note> dryNotes;
    std::vector<Note> echoedNotes;
    float echoDamp = 0;
    Echo echo;
    Echo echoAtStart;  // as the echo stands when the loop starts
    float scale = 1;   // to the music's peak
    std::size_t position = 0;
    std::vector<float> ring, dry, wet;  // scratch of a block
};

}  // namespace content
