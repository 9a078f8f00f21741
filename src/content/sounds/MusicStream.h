#pragma once
// The music loop made as it plays: a thread of its own renders it a block at a time into a
// ring about a second and a half ahead of the mixer, which takes from it without a lock. The
// thread starts only when the music is first heard, so a run without sound never makes it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "engine/Audio.h"

namespace content {

class MusicRenderer;

class MusicStream : public engine::AudioStream {
public:
    MusicStream();
    ~MusicStream() override;
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    void Prepare() override;
    std::size_t Read(std::int64_t position, std::span<float> out) override;

    std::int64_t frameCount() const { return loopFrames; }

private:
    // The making thread: measures the loop once, then keeps the ring topped up.
    void Make();
    // Starts again from where the reader wants it (the mixer's side).
    void Restart(std::int64_t position);

    static constexpr std::size_t kRingFrames = 1 << 16;

    std::int64_t loopFrames = 0;
    std::vector<std::int16_t> samples;  // the ring

    // Each start (at first, and after a read elsewhere) is a round: the reader asks for one,
    // the maker says when it is at the asked place; counts start from zero each round.
    std::atomic<std::uint32_t> wantedRound{0};
    std::atomic<std::int64_t> wantedPosition{0};
    std::atomic<std::uint32_t> readyRound{~0u};
    std::atomic<std::uint64_t> made{0};
    std::atomic<std::uint64_t> taken{0};

    // The reader's own.
    std::uint32_t round = 0;
    std::uint64_t read = 0;
    std::int64_t nextPosition = 0;
    bool started = false;

    std::atomic<bool> stopping{false};
    std::thread maker;
};

}  // namespace content
