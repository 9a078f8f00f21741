#pragma once
// Rich text: a string with style tags, split into runs of one style.
//
// Tags: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, each closed by
// </b>, </i>, </color>, </size>, and nested freely. A tag that is not understood, a closing tag
// that does not close the innermost open tag, and an opening tag never closed all stay as
// plain text, so a mistake in a string shows instead of swallowing it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextStyle {
    Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;
    bool colorTagged = false;  // color comes from a tag, not from the text's own colour
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// "#RRGGBB", "#RRGGBBAA" (either case) or a colour name ("red", "white"...).
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
