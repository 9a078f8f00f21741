/*
 * Supplies the music clip: the whole loop rendered up front on an Emscripten build without
 * threads, otherwise a stream fed by a thread. Prepare starts Make, which measures the loop and
 * then fills a ring that Read empties, each side publishing a running count of frames. A read from
 * an unexpected position opens a new round through Restart, and Read returns 0 until Make has
 * answered it.
 */
#include "content/sounds/SoundSynth.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

namespace content {

engine::AudioClipPtr StreamedMusic() {
    return SynthesiseMusic();
}

}  // namespace content

#else

#include <algorithm>
#include <chrono>
#include <string>

#include "content/sounds/MusicRenderer.h"
#include "content/sounds/MusicStream.h"

namespace content {

namespace {
constexpr std::size_t kChunk = 4096;
constexpr auto kFullPause = std::chrono::milliseconds(10);  // short against the 1.5 s held ahead
}  // namespace

MusicStream::MusicStream() : loopFrames(static_cast<std::int64_t>(synth::ToFrames(synth::kLoopSeconds))) {}

MusicStream::~MusicStream() {
    // Make writes into samples until it sees the flag, so the thread is joined before the members
    // go.
    stopping.store(true);
    if (maker.joinable()) maker.join();
}

void MusicStream::Prepare() {
    if (started) return;
    started = true;
    samples.resize(kRingFrames);
    maker = std::thread([this] { Make(); });
}

std::size_t MusicStream::Read(std::int64_t position, std::span<float> out) {
    if (!started) return 0;
    // The position is compared as given with a wrapped count, so it must itself lie in [0,
    // loopFrames).
    if (position != nextPosition) Restart(position);
    // Once this round is seen as ready, made no longer holds the previous round's count.
    if (readyRound.load(std::memory_order_acquire) != round) return 0;
    std::uint64_t ready = made.load(std::memory_order_acquire) - read;
    auto count = static_cast<std::size_t>(std::min<std::uint64_t>(ready, out.size()));
    for (std::size_t i = 0; i < count; ++i)
        out[i] = engine::AudioClip::FromSample(samples[(read + i) & (kRingFrames - 1)]);
    read += count;
    taken.store(read, std::memory_order_release);
    nextPosition = (nextPosition + static_cast<std::int64_t>(count)) % loopFrames;
    return count;
}

void MusicStream::Restart(std::int64_t position) {
    ++round;
    read = 0;
    nextPosition = (position % loopFrames + loopFrames) % loopFrames;
    taken.store(0, std::memory_order_relaxed);
    wantedPosition.store(nextPosition, std::memory_order_relaxed);
    // Stored last, with release, so a maker that sees the new round also sees its position and the
    // zeroed taken.
    wantedRound.store(round, std::memory_order_release);
}

// The reader's counts are published after its copies and before its asks, so what is made
// never overwrites what is still to be read.
void MusicStream::Make() {
    MusicRenderer renderer;
    if (!renderer.Measure(&stopping)) return;
    std::uint32_t at = ~0u;
    std::uint64_t written = 0;
    while (!stopping.load(std::memory_order_relaxed)) {
        std::uint32_t wanted = wantedRound.load(std::memory_order_acquire);
        if (wanted != at) {
            renderer.Seek(wantedPosition.load(std::memory_order_relaxed));
            written = 0;
            made.store(0, std::memory_order_relaxed);
            readyRound.store(wanted, std::memory_order_release);
            at = wanted;
            continue;
        }
        std::uint64_t taker = std::min(written, taken.load(std::memory_order_acquire));
        // With 65536 written and 4000 taken, 4000 frames are free and the maker waits; at 4096
        // taken it refills from slot 0.
        std::uint64_t room = kRingFrames - (written - taker);
        if (room < kChunk) {
            std::this_thread::sleep_for(kFullPause);
            continue;
        }
        std::size_t slot = written & (kRingFrames - 1);
        std::size_t frames = std::min(kChunk, kRingFrames - slot);
        renderer.Render(std::span(samples.data() + slot, frames));
        written += frames;
        made.store(written, std::memory_order_release);
    }
}

engine::AudioClipPtr StreamedMusic() {
    auto stream = std::make_shared<MusicStream>();
    // Taken before the move, as the evaluation order of a call's arguments is not fixed.
    std::int64_t frames = stream->frameCount();
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip::Streamed(std::string(kMusicName), std::move(stream), frames));
}

}  // namespace content

#endif
