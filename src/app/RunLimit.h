#pragma once
// When a scripted run (tests, tools, screenshots) ends: after a number of frames, or on the
// first frame whose game clock is at or past a time. An empty limit runs until the game quits.

#include <optional>

namespace app {

struct RunLimit {
    std::optional<long long> frames;
    std::optional<double> seconds;

    bool operator==(const RunLimit&) const = default;
    bool Bounded() const { return frames.has_value() || seconds.has_value(); }
    bool Reached(unsigned long long frameCount, double clock) const {
        if (frames && static_cast<long long>(frameCount) >= *frames) return true;
        return seconds && clock >= *seconds;
    }
};

}  // namespace app
