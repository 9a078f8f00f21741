#pragma once
// Laying rich text out in a rectangle: runs become lines of placed glyphs, broken at explicit
// line breaks and, with wrapping on, between words (inside a word only when the word alone
// is wider than the rectangle), then aligned. Positions are in the text's own space, the
// rectangle's coordinates, y up; a glyph's position is its pen point on the baseline.

#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    FontLibrary::GlyphRef ref;
    Vector2 position;
    float size = 0;
    Color color;
    bool colorTagged = false;
    bool bold = false;
    bool italic = false;
};

struct TextLine {
    float baseline = 0;
    float width = 0;
    float ascent = 0, descent = 0;
    int firstGlyph = 0, glyphCount = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or breaks)
    std::vector<TextLine> lines;
    Vector2 size;  // the widest line, and the height of all lines
};

struct TextSettings {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // else lines run past the rectangle's sides
    bool truncate = false;  // drop the lines that do not fit the rectangle's height
    float lineSpacing = 1;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings, FontLibrary& fonts);

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Extra advance of a bold glyph, as a fraction of its size (bold is drawn thicker).
inline constexpr float kBoldAdvance = 0.03f;

}  // namespace engine
