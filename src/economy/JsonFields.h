#pragma once
// Small helpers shared by the save records' JSON forms.

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/Math.h"

namespace json_fields {

using Json = nlohmann::ordered_json;

// A member the file lacks leaves the field as it is (the default); one of the wrong kind throws.
template <typename T>
void Read(const Json& json, const char* key, T& field) {
    if (auto it = json.find(key); it != json.end()) field = it->template get<T>();
}

// JSON numbers are doubles: write a float as the double of its shortest decimal form, so that
// 5.9f is saved as 5.9 rather than 5.900000095367432 and still reads back as 5.9f.
inline double Shortest(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

inline Json ToJson(engine::Vector3 v) {
    return Json{{"x", Shortest(v.x)}, {"y", Shortest(v.y)}, {"z", Shortest(v.z)}};
}

inline engine::Vector3 Vector3From(const Json& json) {
    if (!json.is_object()) throw std::invalid_argument("a position is not an object with x, y, z");
    engine::Vector3 v;
    Read(json, "x", v.x);
    Read(json, "y", v.y);
    Read(json, "z", v.z);
    return v;
}

}  // namespace json_fields
