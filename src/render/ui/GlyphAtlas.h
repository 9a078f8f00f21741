#pragma once
// Signed-distance pictures of the glyphs text needs, rendered on first use at one base size
// and packed in rows into a one-channel atlas that grows downwards on demand (so packed
// glyphs never move). Drawn at any size with a smooth edge, and bolder by a lower threshold.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/Font.h"

namespace render::ui {

class GlyphAtlas {
public:
    static constexpr float kBaseSize = 48;
    static constexpr int kPadding = 6;
    static constexpr unsigned char kOnEdge = 128;
    static constexpr float kDistanceScale = 128.f / kPadding;  // 0..255 steps per pixel
    static constexpr int kWidth = 2048;
    static constexpr int kStartHeight = 256;
    static constexpr int kMaxHeight = 2048;  // the smallest maximum texture size of GLES 3

    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;  // pixels; an empty glyph has no size
        float xOffset = 0, yOffset = 0;           // top-left corner from the pen, y down, base size
    };

    explicit GlyphAtlas(engine::FontLibrary& fonts) : fonts(fonts) {}

    // Renders and packs the glyph the first time; an empty entry when it has no outline or
    // the atlas is full.
    const Entry& Get(engine::FontLibrary::GlyphRef glyph);

    int width() const { return kWidth; }
    int height() const { return rowsHeight; }
    const std::vector<std::uint8_t>& pixels() const { return image; }

    // What changed since MarkUploaded: the rows to send, or the whole image after it grew.
    bool dirty() const { return dirtyTopRow < dirtyBottomRow || grew; }
    bool grewSinceUpload() const { return grew; }
    int dirtyTop() const { return dirtyTopRow; }
    int dirtyBottom() const { return dirtyBottomRow; }
    void MarkUploaded();

private:
    void Reset();
    bool Reserve(int w, int h, int& x, int& y);

    engine::FontLibrary& fonts;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::vector<std::uint8_t> image =
        std::vector<std::uint8_t>(static_cast<size_t>(kWidth) * kStartHeight, 0);
    int rowsHeight = kStartHeight;
    int cursorX = 0, cursorY = 0, rowHeight = 0;
    int dirtyTopRow = 0, dirtyBottomRow = 0;
    bool grew = true;
    bool fullReported = false;
    unsigned fontGeneration = 0;
};

}  // namespace render::ui
