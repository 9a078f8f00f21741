/*
 * Renders glyphs to distance fields on demand and packs them left to right in rows of one image.
 * Get looks the glyph up, and on a miss renders it, asks Reserve for a place, copies the pixels
 * and widens the range of changed rows. MarkUploaded clears that range and must follow each
 * upload. A change of font generation empties the atlas, so entry references must not be kept
 * across it.
 */
#include "render/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/Log.h"

namespace render::ui {

namespace {
std::uint64_t Key(engine::FontLibrary::GlyphRef g) {
    // Font in the high half, glyph in the low half. Going through 32 bits first keeps a negative
    // number from spilling into the other half.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(g.font)) << 32) |
           static_cast<std::uint32_t>(g.glyph);
}
}  // namespace

void GlyphAtlas::Reset() {
    entries.clear();
    image.assign(static_cast<size_t>(kWidth) * kStartHeight, 0);
    rowsHeight = kStartHeight;
    cursorX = cursorY = rowHeight = 0;
    grew = true;
    fullReported = false;
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (cursorX + w > kWidth) {
        cursorX = 0;
        cursorY += rowHeight;
        rowHeight = 0;
    }
    while (cursorY + h > rowsHeight) {
        if (rowsHeight >= kMaxHeight) return false;
        rowsHeight = std::min(rowsHeight * 2, kMaxHeight);
        // The width is fixed, so adding rows at the end leaves every packed pixel at its offset.
        // Heights go 256, 512, 1024, 2048.
        image.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(rowsHeight), 0);
        grew = true;
    }
    x = cursorX;
    y = cursorY;
    cursorX += w + 1;  // a blank column between glyphs keeps filtering apart
    rowHeight = std::max(rowHeight, h + 1);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(engine::FontLibrary::GlyphRef glyph) {
    if (fontGeneration != fonts.generation()) {
        fontGeneration = fonts.generation();
        Reset();
    }
    if (auto it = entries.find(Key(glyph)); it != entries.end()) return it->second;
    Entry entry;
    if (const engine::Font* font = fonts.FontAt(glyph.font)) {
        auto sdf = font->RenderSdf(glyph.glyph, kBaseSize, kPadding, kOnEdge, kDistanceScale);
        if (sdf.width > 0 && sdf.height > 0) {
            if (Reserve(sdf.width, sdf.height, entry.x, entry.y)) {
                for (int row = 0; row < sdf.height; ++row)
                    std::copy_n(
                        sdf.pixels.begin() + static_cast<std::ptrdiff_t>(row) * sdf.width, sdf.width,
                        image.begin() + static_cast<std::ptrdiff_t>(entry.y + row) * kWidth + entry.x);
                entry.width = sdf.width;
                entry.height = sdf.height;
                entry.xOffset = sdf.xOffset;
                entry.yOffset = sdf.yOffset;
                // An empty range is 0 to 0, so taking the minimum with it would drag the top to
                // row 0 and upload too much.
                dirtyTopRow = dirtyTopRow < dirtyBottomRow ? std::min(dirtyTopRow, entry.y) : entry.y;
                dirtyBottomRow = std::max(dirtyBottomRow, entry.y + entry.height);
            } else if (!fullReported) {
                fullReported = true;
                engine::LogError("ui: the glyph atlas is full; further new glyphs are not drawn");
            }
        }
    }
    // Kept even when empty, so a glyph that cannot be drawn costs nothing next time.
    return entries.emplace(Key(glyph), entry).first->second;
}

void GlyphAtlas::MarkUploaded() {
    dirtyTopRow = dirtyBottomRow = 0;
    grew = false;
}

}  // namespace render::ui
