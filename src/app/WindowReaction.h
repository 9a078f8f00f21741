#pragma once
// What the desktop game does when its window changes. An idle game keeps playing in a window
// that is merely out of focus (its progress is saved then, as the player may be leaving);
// only a window that is hidden (minimised) pauses it, as a phone's background does.

#include <optional>

namespace app {

enum class WindowChange { FocusLost, FocusGained, Minimised, Hidden, Restored, Shown };

struct WindowReaction {
    bool save = false;           // write the progress now (without waiting for it)
    std::optional<bool> paused;  // pause (true) or resume (false) the game; empty: as it is
};

WindowReaction ReactionTo(WindowChange change);

}  // namespace app
