#pragma once
// Effects a graphic on the same object is drawn with: a Shadow is a copy in effectColor
// drawn underneath, moved by effectDistance (canvas units); an Outline rims it instead (text
// by thickening its glyphs, pictures by copies moved to the four diagonals).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Shadow : public Component {
public:
    static constexpr std::uint32_t kKind = kind::Shadow;
    using KindOwner = Shadow;
    Shadow() { AddKind(kKind); }

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool isOutline() const { return HasKind(kind::Outline); }
};

class Outline : public Shadow {
public:
    static constexpr std::uint32_t kKind = kind::Outline;
    using KindOwner = Outline;
    Outline() { AddKind(kKind); }
};

}  // namespace engine
