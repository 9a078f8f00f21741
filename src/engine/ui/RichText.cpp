/*
 * Turns a tagged string into runs of one style in three passes. Tokenize cuts the string into
 * plain text and recognised tags, PairTags marks the tags that match, and ParseRichText walks the
 * tokens with a stack of styles. Tokens only view the caller's string, while the finished runs own
 * copies. Each token keeps its source, so a tag left unpaired can be put out as written.
 */
#include "engine/CharConv.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// kind means something only for tags, color and size only for opening tags of that kind. paired
// stays false until PairTags finds the partner.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::string_view source;  // the text, or the whole tag as written
    TagKind kind = TagKind::Bold;
    Color color;
    float size = 0;
    bool paired = false;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<TagKind> KindNamed(std::string_view name) {
    std::string n = Lower(name);
    if (n == "b") return TagKind::Bold;
    if (n == "i") return TagKind::Italic;
    if (n == "color") return TagKind::Color;
    if (n == "size") return TagKind::Size;
    return std::nullopt;
}

// The number must fill the whole value, so "12px" fails because parsing stops at the p. Writing
// the test as !(v > 0) turns away NaN along with zero and negatives.
std::optional<float> ParseSize(std::string_view value) {
    float v = 0;
    auto [end, error] = engine::FromChars(value.data(), value.data() + value.size(), v);
    if (error != std::errc{} || end != value.data() + value.size() || !(v > 0)) return std::nullopt;
    return v;
}

// The inside of <...>, or nothing when it is no tag we know.
std::optional<Token> ParseTag(std::string_view inside) {
    Token t;
    if (!inside.empty() && inside[0] == '/') {
        auto kind = KindNamed(inside.substr(1));
        if (!kind) return std::nullopt;
        t.type = Token::Type::Close;
        t.kind = *kind;
        return t;
    }
    size_t eq = inside.find('=');
    // Without an equals sign eq is npos and substr takes the whole inside; for "size=20" eq is 4
    // and the name is "size".
    auto kind = KindNamed(inside.substr(0, eq));
    if (!kind) return std::nullopt;
    t.type = Token::Type::Open;
    t.kind = *kind;
    bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
    // Refuses both mismatches: a value where none belongs, as in <b=1>, and a missing one, as in
    // <color>.
    if (takesValue != (eq != std::string_view::npos)) return std::nullopt;
    if (!takesValue) return t;
    std::string_view value = inside.substr(eq + 1);
    if (*kind == TagKind::Color) {
        auto c = ParseTagColor(value);
        if (!c) return std::nullopt;
        t.color = *c;
    } else {
        auto s = ParseSize(value);
        if (!s) return std::nullopt;
        t.size = *s;
    }
    return t;
}

// Text from textStart up to i has been scanned but not yet stored; flushText stores it when a tag
// or the end is reached, and adds no token for an empty stretch.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0, i = 0;
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token t;
        t.source = text.substr(textStart, end - textStart);
        tokens.push_back(t);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        std::optional<Token> tag;
        if (close != std::string_view::npos) tag = ParseTag(text.substr(i + 1, close - i - 1));
        if (!tag) {
            // Steps over the bracket alone, since a real tag may start before the same closing
            // bracket: in "a<<b>" the first try sees "<b" and fails, the second finds <b>, and
            // "a<" becomes text.
            ++i;
            continue;
        }
        flushText(i);
        tag->source = text.substr(i, close - i + 1);
        tokens.push_back(*tag);
        i = textStart = close + 1;
    }
    flushText(text.size());
    return tokens;
}

// A closing tag pairs with the innermost open tag when they match; everything else is text.
void PairTags(std::vector<Token>& tokens) {
    // A stack of token indices for the opening tags still waiting to be closed.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) open.push_back(i);
        // A mismatch leaves the stack alone. In <b><i>x</b></i> the </b> meets an open <i> and
        // stays text, </i> then pairs, and <b> is never closed.
        if (t.type != Token::Type::Close || open.empty() || tokens[open.back()].kind != t.kind) continue;
        t.paired = tokens[open.back()].paired = true;
        open.pop_back();
    }
}

// Works on a copy, so a nested tag changes one property and inherits the rest from the style
// around it.
TextStyle Apply(TextStyle style, const Token& t) {
    switch (t.kind) {
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Italic:
            style.italic = true;
            break;
        case TagKind::Color:
            style.color = t.color;
            style.colorTagged = true;
            break;
        case TagKind::Size:
            style.size = t.size;
            break;
    }
    return style;
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, unsigned>, 22> kNames{{
        {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
        {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF},
        {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xFFA500},
        {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},  {"teal", 0x008080},
        {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
    }};
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') {
        std::string name = Lower(value);
        for (auto [n, rgb] : kNames)
            if (n == name) return Color::Hex(rgb);
        return std::nullopt;
    }
    std::string_view hex = value.substr(1);
    // With at most eight digits the value fits in 32 bits.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned bits = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    // Parsing stops at the first character that is no hex digit, so a short stop means a bad
    // value.
    if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 6) return Color::Hex(bits);
    // The lowest byte is alpha: #FF000080 gives the colour FF0000 and alpha 128 / 255, about 0.5.
    return Color::Hex(bits >> 8, static_cast<float>(bits & 0xFF) / 255.f);
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(text);
    PairTags(tokens);
    std::vector<TextRun> runs;
    // The base style lies at the bottom and is never popped, because only paired closing tags pop
    // and each has pushed before.
    std::vector<TextStyle> styles{base};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Joins neighbours of equal style, so "a<b></b>c" yields the single run "ac", and an
        // unpaired tag merges with the text around it.
        if (!runs.empty() && runs.back().style == styles.back())
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), styles.back()});
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || !t.paired)
            append(t.source);
        else if (t.type == Token::Type::Open)
            styles.push_back(Apply(styles.back(), t));
        else
            styles.pop_back();
    }
    return runs;
}

}  // namespace engine
