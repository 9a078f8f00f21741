#pragma once
// The atlas of the pictures the content registered (engine::SpriteRegistry), painted when the
// UI renderer starts: a sprite name maps to a cell of one atlas. "Circle" and "RoundRect" are
// no pictures: the UI shader draws them as exact shapes.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace render::ui {

struct IconAtlasImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;                    // premultiplied, rows bottom-up
    std::unordered_map<std::string, engine::Rect> uv;  // the cell of each name, 0..1
};

// Every registered picture in a grid of cells of cellSize pixels (an atlas of one empty cell
// when none is registered).
IconAtlasImage PaintIcons(int cellSize);
// The next mipmap level of a premultiplied RGBA image: half the size (rounded down, at least
// one pixel), each pixel the mean of the two-by-two it covers (a side one pixel long stands
// for both). The same box filter glGenerateMipmap uses, worked out here because a
// software GL draws each level through its own shaders, which at start-up costs more than
// all the painting.
IconAtlasImage HalfSize(const IconAtlasImage& image);
// The registered pictures' names, in the atlas's order.
std::vector<std::string> IconNames();

}  // namespace render::ui
