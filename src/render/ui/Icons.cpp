/*
 * Paints the registered sprites into one grid image and records where each name landed, in texture
 * coordinates. PaintIcons gives every entry its own painter and copies the finished cell into the
 * atlas; HalfSize derives the next smaller level from any such image. Cell order is the registry's
 * order, which IconNames shares.
 */
#include "render/ui/Icons.h"

#include <algorithm>

#include "engine/ui/SpriteRegistry.h"

namespace render::ui {

std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const auto& entry : engine::SpriteRegistry::Entries()) names.push_back(entry.name);
    return names;
}

IconAtlasImage PaintIcons(int cellSize) {
    constexpr int kColumns = 8;
    const auto& entries = engine::SpriteRegistry::Entries();
    int count = static_cast<int>(entries.size());
    // Rounds up to whole rows of eight: nine entries need two. With 64-pixel cells the atlas is
    // then 512x128, and the ninth starts at (0, 64) with uv (0, 0.5, 0.125, 0.5).
    int rows = std::max((count + kColumns - 1) / kColumns, 1);
    IconAtlasImage atlas;
    atlas.width = kColumns * cellSize;
    atlas.height = rows * cellSize;
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
    for (int i = 0; i < count; ++i) {
        engine::SpritePainter painter(cellSize);
        entries[static_cast<size_t>(i)].paint(painter);
        std::vector<std::uint8_t> cell = painter.Rgba();
        int cx = (i % kColumns) * cellSize, cy = (i / kColumns) * cellSize;
        for (int y = 0; y < cellSize; ++y) {
            auto from = cell.begin() + static_cast<std::ptrdiff_t>(y) * cellSize * 4;
            auto to = atlas.rgba.begin() + (static_cast<std::ptrdiff_t>(cy + y) * atlas.width + cx) * 4;
            std::copy(from, from + cellSize * 4, to);
        }
        float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
        atlas.uv[entries[static_cast<size_t>(i)].name] = {
            static_cast<float>(cx) / w, static_cast<float>(cy) / h, static_cast<float>(cellSize) / w,
            static_cast<float>(cellSize) / h};
    }
    return atlas;
}

IconAtlasImage HalfSize(const IconAtlasImage& image) {
    IconAtlasImage half;
    half.width = std::max(image.width / 2, 1);
    half.height = std::max(image.height / 2, 1);
    half.rgba.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
    auto at = [&image](int x, int y, int channel) -> unsigned {
        // Only a side one pixel long reaches past the edge here, and the clamp reads its pixel
        // twice. An odd side such as 5 halves to 2, leaving the last column unread. The image
        // needs at least one pixel.
        x = std::min(x, image.width - 1), y = std::min(y, image.height - 1);
        return image
            .rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 +
                  static_cast<size_t>(channel)];
    };
    std::uint8_t* out = half.rgba.data();
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Channels can be averaged separately because colours are premultiplied:
                // transparent pixels add no colour of their own. Adding 2 rounds to nearest, and
                // four times 255 still gives 255.
                unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                               at(2 * x + 1, 2 * y + 1, c);
                *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return half;
}

}  // namespace render::ui
