/*
 * Reads the HUD's colours, sizes and the texts of one language from a JSON file. Load validates
 * while it reads and the first problem ends it with a ContentError, so a caller gets either a
 * whole style or an exception. Which colour and size keys must exist is not checked there: a
 * missing one shows up when Color or Size is asked for it. The helpers pass a dotted prefix down,
 * so that errors name the full path of the entry.
 */
#include "content/hud/HudStyle.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "economy/CSVReader.h"

namespace content {

namespace {

using Json = nlohmann::json;

// Never returns, which lets callers use a value right after their check. A missing caption reads
// like: hud.json: "texts.English.build" is missing.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& key, const std::string& why) {
    throw ContentError(file.string() + ": \"" + key + "\" " + why);
}

// Returns a reference into json, valid as long as that document lives. When json is not an object,
// find yields end(), so that too is reported as a missing key.
const Json& Member(const Json& json, const std::string& key, const std::filesystem::path& file,
                   const std::string& where) {
    auto it = json.find(key);
    if (it == json.end()) Fail(file, where + key, "is missing");
    return *it;
}

std::string TextOf(const Json& json, const std::string& key, const std::filesystem::path& file,
                   const std::string& where) {
    const Json& value = Member(json, key, file, where);
    if (!value.is_string()) Fail(file, where + key, "is not a text");
    return value.get<std::string>();
}

HudTexts ReadTexts(const Json& json, const std::filesystem::path& file, const std::string& where) {
    HudTexts t;
    t.build = TextOf(json, "build", file, where);
    t.change = TextOf(json, "change", file, where);
    t.watch = TextOf(json, "watch", file, where);
    t.back = TextOf(json, "back", file, where);
    t.info = TextOf(json, "info", file, where);
    t.photo = TextOf(json, "photo", file, where);
    const Json& categories = Member(json, "categories", file, where);
    // An empty list is refused because the build panel takes the first category's slots without
    // asking whether there is one.
    if (!categories.is_array() || categories.empty())
        Fail(file, where + "categories", "is not a list of texts");
    for (const Json& c : categories) {
        if (!c.is_string()) Fail(file, where + "categories", "holds something that is not a text");
        t.categories.push_back(c.get<std::string>());
    }
    return t;
}

}  // namespace

engine::Color ParseHexColor(const std::string& text) {
    const bool withAlpha = text.size() == 9;
    // The digits are checked before std::stoul sees them, since it would accept a sign or a 0x
    // prefix and stop quietly at the first bad character.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && !withAlpha) ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument("not a colour \"#RRGGBB\" or \"#RRGGBBAA\": " + text);
    unsigned long value = std::stoul(text.substr(1), nullptr, 16);
    if (!withAlpha) return engine::Color::Hex(static_cast<unsigned>(value));
    // The lowest byte is the alpha: "#11223380" splits into 0x112233 and 0x80, which is 128 / 255,
    // about 0.5.
    return engine::Color::Hex(static_cast<unsigned>(value >> 8), static_cast<float>(value & 0xFF) / 255.f);
}

engine::Color HudStyle::Color(const std::string& key) const {
    auto it = colors.find(key);
    if (it == colors.end()) throw ContentError("hud.json: no colour \"" + key + "\"");
    return it->second;
}

float HudStyle::Size(const std::string& key) const {
    auto it = sizes.find(key);
    if (it == sizes.end()) throw ContentError("hud.json: no size \"" + key + "\"");
    return it->second;
}

std::filesystem::path HudStyle::DefaultFile() {
    return CSVReader::AssetsFolder() / "hud.json";
}

HudStyle HudStyle::Load(const std::filesystem::path& file, const std::string& language) {
    std::ifstream in(file);
    if (!in) Fail(file, "", "cannot be read");
    Json json;
    try {
        json = Json::parse(in);
    } catch (const std::exception& e) {
        Fail(file, "", std::string("is not valid JSON (") + e.what() + ")");
    }
    HudStyle style;
    for (const auto& [key, value] : Member(json, "colors", file, "").items()) {
        if (!value.is_string()) Fail(file, "colors." + key, "is not a text");
        try {
            style.colors[key] = ParseHexColor(value.get<std::string>());
        } catch (const std::invalid_argument& e) {
            // Rethrown as a ContentError, so that the message also names the file and the colour's
            // key.
            Fail(file, "colors." + key, e.what());
        }
    }
    for (const auto& [key, value] : Member(json, "sizes", file, "").items()) {
        if (!value.is_number()) Fail(file, "sizes." + key, "is not a number");
        style.sizes[key] = value.get<float>();
    }
    const Json& texts = Member(json, "texts", file, "");
    // Just the requested language is read; mistakes in the other languages' blocks go unnoticed
    // until one of them is loaded.
    style.texts = ReadTexts(Member(texts, language, file, "texts."), file, "texts." + language + ".");
    return style;
}

}  // namespace content
