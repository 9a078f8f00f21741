/*
 * Converts pointer positions and window sizes with functions that keep no state.
 */
#include "app/DesktopGeometry.h"

#include <algorithm>
#include <cmath>

namespace app {

engine::Vector2 WindowToScreen(float x, float y, Size window, Size drawable) {
    float scaleX = window.width > 0 ? static_cast<float>(drawable.width) / window.width : 1.f;
    float scaleY = window.height > 0 ? static_cast<float>(drawable.height) / window.height : 1.f;
    // With a window of 800 by 600 over a drawable of 1600 by 1200, (100, 50) becomes (200, 1100).
    return {x * scaleX, (window.height - y) * scaleY};
}

engine::Vector2 FingerToScreen(float fractionX, float fractionY, Size drawable) {
    return {fractionX * drawable.width, (1.f - fractionY) * drawable.height};
}

Size FitToDisplay(Size wanted, Size usable) {
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
    // The tighter side decides: 1000 by 2000 in 1900 by 1000 gives 0.5, so 500 by 1000. Rounding
    // down stays inside.
    double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                            static_cast<double>(usable.height) / wanted.height);
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

}  // namespace app
