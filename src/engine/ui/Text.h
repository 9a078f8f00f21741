#pragma once
// Text in a rectangle: rich text (see RichText.h) in the font library's faces, wrapped
// between words and aligned. Colour tags set a part's colour; the text's own alpha still
// fades every part, so a whole label fades out as one.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    static constexpr std::uint32_t kKind = kind::Text;
    using KindOwner = Text;
    Text() {
        AddKind(kKind);
        color = Color::Hex(0x323232);
    }

    std::string text;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bold = false;
    bool wrap = true;       // else lines run past the sides
    bool truncate = false;  // drop the lines that do not fit the height (else they overflow)
    float lineSpacing = 1;

    // The text laid out in the current rectangle; kept until anything it depends on changes.
    // Glyph colours are those of tags; untagged glyphs are white (the renderer uses color).
    const TextLayout& Layout();
    // The size the text takes without wrapping.
    Vector2 PreferredSize();
    std::vector<TextRun> Runs() const;

private:
    struct Key {
        std::string text;
        float fontSize = 0, lineSpacing = 0;
        TextAnchor alignment{};
        bool richText = false, bold = false, wrap = false, truncate = false;
        Rect rect;
        unsigned generation = 0;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(bool preferredSize) const;
    static const TextLayout& Cached(const Key& key, Key& cachedKey, TextLayout& cached, const Text& owner);

    Key layoutKey, preferredKey;
    TextLayout layout, preferred;
};

}  // namespace engine
