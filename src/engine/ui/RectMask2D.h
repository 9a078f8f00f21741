#pragma once
// Clips everything below its object to its rectangle, for drawing and for ray casts
// (a scroll view's viewport carries one).

#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    static constexpr std::uint32_t kKind = kind::RectMask2D;
    using KindOwner = RectMask2D;
    RectMask2D() { AddKind(kKind); }
};

}  // namespace engine
