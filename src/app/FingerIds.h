#pragma once
// SDL names a finger by a 64-bit id that differs on every touch; the game expects small
// finger ids, reused as fingers lift, as a phone gives them. A finger gets the lowest id not
// held by a finger still down.

#include <cstdint>
#include <map>
#include <optional>

namespace app {

class FingerIds {
public:
    // The id of a finger going down (the same id again if the device repeats the event).
    int Down(std::int64_t deviceFinger);
    // The id of a finger that is down, or nothing for an unknown finger.
    std::optional<int> Find(std::int64_t deviceFinger) const;
    // The id of a finger going up, which becomes free; nothing for an unknown finger.
    std::optional<int> Up(std::int64_t deviceFinger);
    void Clear() { ids.clear(); }

private:
    std::map<std::int64_t, int> ids;
};

}  // namespace app
