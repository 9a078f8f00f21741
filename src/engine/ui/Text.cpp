/*
 * Lays a label's text out on demand and keeps two results, one for the current rectangle and one
 * for the unwrapped size. Each is stored with a Key of the inputs it was made from and redone when
 * a fresh key differs, so fields can be set freely without marking anything dirty.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<TextRun> Text::Runs() const {
    TextStyle base{Color::white(), fontSize, bold, false, false};
    if (richText) return ParseRichText(text, base);
    if (text.empty()) return {};
    return {{text, base}};
}

Text::Key Text::CurrentKey(bool preferredSize) const {
    RectTransform* rt = rectTransform();
    // The preferred size ignores the rectangle, so resizing does not discard it.
    Rect r = rt && !preferredSize ? rt->rect() : Rect{};
    return {text,
            fontSize,
            lineSpacing,
            alignment,
            richText,
            bold,
            wrap && !preferredSize,
            truncate && !preferredSize,
            r,
            FontLibrary::Main().generation()};
}

const TextLayout& Text::Cached(const Key& key, Key& cachedKey, TextLayout& cached, const Text& owner) {
    if (key == cachedKey) return cached;
    cachedKey = key;
    TextSettings settings;
    settings.rect = key.rect;
    settings.alignment = key.alignment;
    settings.wrap = key.wrap;
    settings.truncate = key.truncate;
    settings.lineSpacing = key.lineSpacing;
    // Runs reads the owner's fields as they are now, so key must have just been taken from the
    // same owner.
    cached = LayoutText(owner.Runs(), settings, FontLibrary::Main());
    return cached;
}

const TextLayout& Text::Layout() {
    return Cached(CurrentKey(false), layoutKey, layout, *this);
}

Vector2 Text::PreferredSize() {
    return Cached(CurrentKey(true), preferredKey, preferred, *this).size;
}

}  // namespace engine
