#pragma once
// The pictures an Image can show, by sprite name: the game's content registers a painter for
// each at start-up (before the window's renderer paints its atlas), and the UI renderer reads
// them from here. The engine itself knows no picture. "Circle" and "RoundRect" are no
// pictures: the UI shader draws them as exact shapes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/SpritePainter.h"

namespace engine {

class SpriteRegistry {
public:
    using Paint = std::function<void(SpritePainter&)>;
    struct Entry {
        std::string name;
        Paint paint;
    };

    // A name registered again keeps its place and takes the new painter.
    static void Register(std::string name, Paint paint);
    // In the order first registered.
    static const std::vector<Entry>& Entries();
    static bool Has(std::string_view name);
    // Forgets every picture (tests start from nothing).
    static void Clear();
};

}  // namespace engine
