#pragma once
// What the game's pictures share: colours by hex code, the dark rim most pictures carry and
// the white shine on round things; the painter and its shapes.

#include <initializer_list>

#include "engine/Math.h"
#include "engine/ui/SpritePainter.h"

namespace content::sprites {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;
using namespace engine::sdf;
namespace sdf = engine::sdf;

inline Color Hex(unsigned rgb, float a = 1) {
    return Color::Hex(rgb, a);
}
inline constexpr float kRim = 0.035f;
inline const Color kShine = Color(1, 1, 1, 0.55f);

}  // namespace content::sprites
