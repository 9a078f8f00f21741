/*
 * Turns styled runs into positioned glyphs in stages. Itemize decodes the text into measured
 * items, LayoutText groups them into words and feeds them to LineBreaker, and StackLines gives the
 * finished lines their baselines. Only then are lines dropped for truncation and the rest moved
 * into the rectangle by the alignment. Until that last step glyph positions are relative to their
 * own line. Items point at the styles inside the caller's runs, so the runs must stay unchanged
 * throughout.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kSlack = 0.01f;  // lets a line that fits exactly stay one line despite rounding

// Only these characters allow a wrap; a no-break space counts as part of its word.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

struct Item {
    char32_t codepoint;
    const TextStyle* style;
    FontLibrary::GlyphRef ref;
    float advance;
};

// A line under construction. Heights are the extremes of all styles on it; descent is zero or
// negative, as it lies below the baseline.
struct Line {
    std::vector<PlacedGlyph> glyphs;  // x set, y on the baseline at 0
    float width = 0;
    float ascent = 0, descent = 0, gap = 0;
    bool measured = false;
};

// Fills one line at a time. x is the pen, contentWidth the end of the last glyph, and pendingSpace
// the spaces seen since then, which count only once another word follows. Trailing spaces
// therefore never widen a line or shift its alignment.
class LineBreaker {
public:
    LineBreaker(const TextSettings& s, FontLibrary& f) : settings(s), fonts(f) {}

    void Measure(const TextStyle& style) {
        line.ascent = std::max(line.ascent, fonts.Ascent(style.size));
        line.descent = std::min(line.descent, fonts.Descent(style.size));
        line.gap = std::max(line.gap, fonts.LineGap(style.size));
        line.measured = true;
    }

    void Break(const TextStyle& style) {
        // A line without items still needs a height, so an empty line between two breaks takes it
        // from the break's style.
        if (!line.measured) Measure(style);
        line.width = contentWidth;
        lines.push_back(std::move(line));
        // The moved-from line has to be reset before it is filled again.
        line = {};
        x = contentWidth = pendingSpace = 0;
        hasContent = false;
    }

    void Space(const Item& item) {
        pendingSpace += item.advance;
        Measure(*item.style);
    }

    // Places the items from first up to last, which must hold at least one. With a width of 100,
    // the pen at 60, a space of 5 and a word of 40, the end would be 105, so the word starts a new
    // line. hasContent stops a too-wide first word from leaving an empty line above it.
    void Word(const Item* first, const Item* last, float wordWidth) {
        if (settings.wrap && hasContent && x + pendingSpace + wordWidth > maxWidth()) {
            Break(*first->style);
            pendingSpace = 0;  // spaces at a wrap vanish
        }
        x += pendingSpace;
        pendingSpace = 0;
        for (const Item* it = first; it != last; ++it) {
            float advance =
                it->advance + (it + 1 != last ? fonts.Kerning(it->ref, (it + 1)->ref, it->style->size) : 0);
            // A word wider than the whole line breaks between its characters.
            if (settings.wrap && hasContent && x + it->advance > maxWidth()) Break(*it->style);
            // Placed before the pen moves, and after a possible break has put the pen back to 0.
            Place(*it);
            x += advance;
            contentWidth = x;
        }
    }

    // Closes the last line even when it is empty, so text ending in a line break gets an empty
    // line after it. The lines are moved out, which ends the breaker's use.
    std::vector<Line> Finish(const TextStyle& style) {
        Break(style);
        return std::move(lines);
    }

private:
    float maxWidth() const { return settings.rect.width + kSlack; }

    void Place(const Item& item) {
        PlacedGlyph g;
        g.codepoint = item.codepoint;
        g.ref = item.ref;
        g.position = {x, 0};
        g.size = item.style->size;
        g.color = item.style->color;
        g.colorTagged = item.style->colorTagged;
        g.bold = item.style->bold;
        g.italic = item.style->italic;
        line.glyphs.push_back(g);
        Measure(*item.style);
        hasContent = true;
    }

    const TextSettings& settings;
    FontLibrary& fonts;
    std::vector<Line> lines;
    Line line;
    float x = 0, contentWidth = 0, pendingSpace = 0;
    bool hasContent = false;
};

std::vector<Item> Itemize(const std::vector<TextRun>& runs, FontLibrary& fonts) {
    std::vector<Item> items;
    for (const TextRun& run : runs)
        for (char32_t c : DecodeUtf8(run.text)) {
            // Dropped so that CR LF counts as one break.
            if (c == U'\r') continue;
            const TextStyle& s = run.style;
            if (c == U'\n') {
                items.push_back({c, &s, {}, 0});
                continue;
            }
            // A tab is measured as four spaces.
            char32_t measured = c == U'\t' ? U' ' : c;
            auto ref = fonts.Find(measured);
            float advance = fonts.Advance(ref, s.size) * (c == U'\t' ? 4.f : 1.f);
            // Matches the thicker drawing: a bold glyph of size 20 advances 0.6 more.
            if (s.bold && !IsSpace(c)) advance += s.size * kBoldAdvance;
            items.push_back({c, &s, ref, advance});
        }
    return items;
}

float HorizontalFraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.f;
        default:
            return 0.f;
    }
}

float VerticalFraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.f;
        default:
            return 0.f;
    }
}

// Baselines from the top of the block (0, going down); returns the block's height.
float StackLines(std::vector<Line>& lines, std::vector<float>& baselines, float spacing) {
    // Spacing scales only the steps between lines, not the first ascent. Two lines with ascent 10,
    // descent -3 and gap 1 get baselines -10 and -24 at spacing 1, and the height is 27.
    float y = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0)
            y = -lines[0].ascent;
        else
            y -= spacing * (-lines[i - 1].descent + lines[i - 1].gap + lines[i].ascent);
        baselines.push_back(y);
    }
    return lines.empty() ? 0 : -(y + lines.back().descent);
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextSettings& settings, FontLibrary& fonts) {
    TextLayout layout;
    std::vector<Item> items = Itemize(runs, fonts);
    if (items.empty()) return layout;

    LineBreaker breaker(settings, fonts);
    for (size_t i = 0; i < items.size();) {
        const Item& item = items[i];
        if (item.codepoint == U'\n') {
            breaker.Break(*item.style);
            ++i;
        } else if (IsSpace(item.codepoint)) {
            breaker.Space(item);
            ++i;
        } else {
            // A word runs on across run boundaries, so a style change inside it offers no place to
            // wrap.
            size_t end = i;
            float width = 0;
            for (; end < items.size() && items[end].codepoint != U'\n' && !IsSpace(items[end].codepoint);
                 ++end)
                width +=
                    items[end].advance +
                    (end > i ? fonts.Kerning(items[end - 1].ref, items[end].ref, items[end].style->size) : 0);
            // end may equal items.size(), so the end pointer is computed without indexing there.
            breaker.Word(&items[i], &items[0] + end, width);
            i = end;
        }
    }
    std::vector<Line> lines = breaker.Finish(*items.back().style);

    std::vector<float> baselines;
    float height = StackLines(lines, baselines, settings.lineSpacing);
    if (settings.truncate) {
        size_t fit = 0;
        // A line fits when its bottom does: of two lines with bottoms at 13 and 27, a height of 20
        // keeps the first.
        while (fit < lines.size() && -(baselines[fit] + lines[fit].descent) <= settings.rect.height + kSlack)
            ++fit;
        lines.resize(fit);
        baselines.resize(fit);
        // Measured again so that the alignment below uses only the lines kept.
        height = fit ? -(baselines.back() + lines.back().descent) : 0;
    }

    const Rect& r = settings.rect;
    // In a rectangle 100 high, a block of 27 starts 36.5 below the top when centred. A block that
    // is too tall makes the difference negative and spills equally over both edges.
    float top = r.yMax() - (r.height - height) * VerticalFraction(settings.alignment);
    float widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        // Each line is aligned by its own width.
        float left = r.x + (r.width - line.width) * HorizontalFraction(settings.alignment);
        float baseline = top + baselines[i];
        // Recorded before the line's glyphs are appended, so the current count is the index of its
        // first glyph.
        layout.lines.push_back({baseline, line.width, line.ascent, line.descent,
                                static_cast<int>(layout.glyphs.size()),
                                static_cast<int>(line.glyphs.size())});
        for (PlacedGlyph g : line.glyphs) {
            g.position = {left + g.position.x, baseline};
            layout.glyphs.push_back(g);
        }
        widest = std::max(widest, line.width);
    }
    layout.size = {widest, height};
    return layout;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // There are never more code points than bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        // Keeps the payload bits of the lead byte: the mask is 0x1F for one extra byte, 0x0F for
        // two. E2 82 AC becomes 2, then 0x82, then 0x20AC.
        char32_t c = extra == 0 ? b : (b & (0x7F >> (extra + 1)));
        for (int k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a valid character after a broken sequence survives: C3
            // 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
