#pragma once
// The look of the HUD as a designer tunes it (assets/hud.json): colours, sizes and the texts
// the language table has no rows for. A missing file, key or malformed value is a content
// error, reported with the file and key named.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace content {

struct HudTexts {
    std::string build, change, watch, back, info, photo;
    std::vector<std::string> categories;  // the build panel's tabs
};

struct HudStyle {
    std::map<std::string, engine::Color> colors;
    std::map<std::string, float> sizes;
    HudTexts texts;

    // Throws ContentError naming the key when it is not in the file.
    engine::Color Color(const std::string& key) const;
    float Size(const std::string& key) const;

    // Reads the file for one language ("English", "Korean").
    static HudStyle Load(const std::filesystem::path& file, const std::string& language);
    // assets/hud.json in the assets folder.
    static std::filesystem::path DefaultFile();
};

// "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument otherwise.
engine::Color ParseHexColor(const std::string& text);

}  // namespace content
