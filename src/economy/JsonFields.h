#pragma once
// Small helpers shared by the save records' JSON forms. Save files are outside input: a
// member of the wrong kind or outside its bounds never throws; it is noted (with where it sits
// and what is wrong) and the field keeps its default, so that a caller can keep every sound
// field of a damaged file.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Amount.h"
#include "engine/CharConv.h"
#include "engine/Math.h"

namespace json_fields {

using Json = nlohmann::ordered_json;

// A value for a log line: short texts whole, long ones as their first characters and their
// length, always as one escaped line.
inline std::string Quote(std::string_view text) {
    constexpr std::size_t kWhole = 40;
    constexpr std::size_t kPrefix = 24;
    std::size_t cut = text.size() <= kWhole ? text.size() : kPrefix;
    // Never cut a character in two: step back over UTF-8 continuation bytes.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string quoted =
        Json(std::string(text.substr(0, cut))).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (cut < text.size()) quoted += "... (" + std::to_string(text.size()) + " characters)";
    return quoted;
}

// A message from elsewhere (a parser's) cut to a length a log line can carry.
inline std::string Shorten(std::string_view message, std::size_t max = 160) {
    if (message.size() <= max) return std::string(message);
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return std::string(message.substr(0, cut)) + "...";
}

// What is wrong with the fields of one file, each naming its member ("resource.ticket ...").
struct Problems {
    std::vector<std::string> found;

    void Add(std::string problem) { found.push_back(std::move(problem)); }
    bool empty() const { return found.empty(); }
    // The first few, joined for one log line, and how many more there are.
    std::string Summary() const {
        constexpr std::size_t kShown = 4;
        std::string text;
        for (std::size_t i = 0; i < found.size() && i < kShown; ++i) text += (i ? "; " : "") + found[i];
        if (found.size() > kShown) text += "; and " + std::to_string(found.size() - kShown) + " more";
        return text;
    }
};

// "island.gold[2]". Built by appending: GCC 12 warns wrongly about "[" + to_string(i).
inline std::string Indexed(const std::string& name, std::size_t index) {
    std::string text = name;
    text += '[';
    text += std::to_string(index);
    text += ']';
    return text;
}

inline std::string KindOf(const Json& value) {
    return std::string(value.type_name());
}

// The member `key` of an object, or nullptr.
inline const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A member that must be an object: nullptr when missing, noted (and nullptr) when it is not one.
inline const Json* Section(const Json& object, const char* key, const std::string& where,
                           Problems& problems) {
    const Json* value = Member(object, key);
    if (value && !value->is_object()) {
        problems.Add(where + " is " + KindOf(*value) + ", not an object");
        return nullptr;
    }
    return value;
}

// A member that must be a list of at most `maxCount` entries: nullptr when missing, noted
// (and nullptr) when it is not one or is too long.
inline const Json* List(const Json& object, const char* key, const std::string& where, std::size_t maxCount,
                        Problems& problems) {
    const Json* value = Member(object, key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        problems.Add(where + " is " + KindOf(*value) + ", not a list");
        return nullptr;
    }
    if (value->size() > maxCount) {
        problems.Add(where + " has " + std::to_string(value->size()) + " entries, more than " +
                     std::to_string(maxCount));
        return nullptr;
    }
    return value;
}

// Each reader sets `field` and returns true when the value is sound, else notes why and
// leaves the field as it was.

inline bool ReadBool(const Json& value, const std::string& where, Problems& problems, bool& field) {
    if (!value.is_boolean()) {
        problems.Add(where + " is " + KindOf(value) + ", not true or false");
        return false;
    }
    field = value.get<bool>();
    return true;
}

template <typename Int>
bool ReadInt(const Json& value, const std::string& where, Problems& problems, Int& field, std::int64_t min,
             std::int64_t max) {
    if (!value.is_number_integer()) {
        problems.Add(where + " is " + KindOf(value) + ", not a whole number");
        return false;
    }
    const bool tooBig =
        value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    const std::int64_t v = tooBig ? max : value.get<std::int64_t>();
    if (tooBig || v < min || v > max) {
        problems.Add(where + " is " + value.dump() + ", outside " + std::to_string(min) + " to " +
                     std::to_string(max));
        return false;
    }
    field = static_cast<Int>(v);
    return true;
}

inline bool ReadFloat(const Json& value, const std::string& where, Problems& problems, float& field,
                      double min, double max) {
    if (!value.is_number()) {
        problems.Add(where + " is " + KindOf(value) + ", not a number");
        return false;
    }
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max) {
        problems.Add(where + " is " + Shorten(value.dump(), 24) + ", outside " +
                     Shorten(Json(min).dump(), 24) + " to " + Shorten(Json(max).dump(), 24));
        return false;
    }
    field = static_cast<float>(v);
    return true;
}

inline bool ReadText(const Json& value, const std::string& where, Problems& problems, std::string& field,
                     std::size_t maxBytes) {
    if (!value.is_string()) {
        problems.Add(where + " is " + KindOf(value) + ", not a text");
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxBytes) {
        problems.Add(where + " is " + Quote(text) + ", longer than " + std::to_string(maxBytes) + " bytes");
        return false;
    }
    field = text;
    return true;
}

// A decimal amount as text: digits only (no sign: none of the saved amounts is negative), at
// least `min` and at most `maxDigits` digits long.
inline bool ReadDecimal(const Json& value, const std::string& where, Problems& problems, std::string& field,
                        int min, std::size_t maxDigits) {
    if (!value.is_string()) {
        problems.Add(where + " is " + KindOf(value) + ", not a decimal text");
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (!Amount::IsDecimal(text)) {
        problems.Add(where + " is not a decimal integer (" + Quote(text) + ")");
        return false;
    }
    std::size_t digits = text.size() - (text[0] == '-' ? 1 : 0);
    if (text[0] == '-' || digits > maxDigits || Amount::Parse(text) < Amount(min)) {
        problems.Add(where + " is " + Quote(text) + ", not a whole number from " + std::to_string(min) +
                     " of at most " + std::to_string(maxDigits) + " digits");
        return false;
    }
    field = text;
    return true;
}

// JSON numbers are doubles: write a float as the double of its shortest decimal form, so that
// 5.9f is saved as 5.9 rather than 5.900000095367432 and still reads back as 5.9f.
inline double Shortest(float value) {
    char buffer[32];
    auto [end, ec] = engine::ToChars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    if (ec == std::errc()) engine::FromChars(buffer, end, shortest);
    return shortest;
}

inline Json ToJson(engine::Vector3 v) {
    return Json{{"x", Shortest(v.x)}, {"y", Shortest(v.y)}, {"z", Shortest(v.z)}};
}

// A position or Euler angles: an object with finite x, y, z within `limit`; a missing
// coordinate is 0.
inline bool ReadVector3(const Json& value, const std::string& where, Problems& problems,
                        engine::Vector3& field, float limit) {
    if (!value.is_object()) {
        problems.Add(where + " is " + KindOf(value) + ", not an object with x, y, z");
        return false;
    }
    engine::Vector3 v;
    bool sound = true;
    const std::pair<const char*, float*> axes[] = {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}};
    for (const auto& [key, axis] : axes)
        if (const Json* c = Member(value, key))
            sound = ReadFloat(*c, where + "." + key, problems, *axis, -limit, limit) && sound;
    if (sound) field = v;
    return sound;
}

}  // namespace json_fields
