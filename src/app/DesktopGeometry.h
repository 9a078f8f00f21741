#pragma once
// The arithmetic of the desktop window, kept apart from SDL so it can be tested: where a
// pointer lands in the engine's pixels, and how big the window opens.

#include "engine/Math.h"

namespace app {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// A mouse position in window coordinates (origin top-left, in the window's points) as engine
// pixels (origin bottom-left, in the drawable's pixels, which differ on high-density screens).
engine::Vector2 WindowToScreen(float x, float y, Size window, Size drawable);
// A finger position given as fractions of the window (origin top-left) as engine pixels.
engine::Vector2 FingerToScreen(float fractionX, float fractionY, Size drawable);
// The window for a wanted size: kept when it fits the display's usable area, else shrunk to
// fit with its shape kept.
Size FitToDisplay(Size wanted, Size usable);

}  // namespace app
