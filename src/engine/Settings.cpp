#include "engine/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

namespace {
Settings* currentSettings = nullptr;
}

Settings* Settings::Current() { return currentSettings; }
void Settings::SetCurrent(Settings* s) { currentSettings = s; }

Settings::Settings(const DataFolder& f, std::string name) : folder(f), fileName(std::move(name)) { Load(); }

void Settings::Load() {
    auto text = folder.Read(fileName);
    if (!text) return;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        LogError("the settings file " + folder.PathOf(fileName).string() +
                 " is not a JSON object; it is moved aside and the defaults are used");
        folder.MoveAside(fileName);
        return;
    }
    for (auto& [key, value] : json.items()) {
        if (value.is_number_integer())
            values[key] = value.get<int>();
        else if (value.is_string())
            values[key] = value.get<std::string>();
        else
            LogWarning("settings: ignoring \"" + key + "\", which is neither an integer nor a text");
    }
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    values[key] = value;
    Save();
}

void Settings::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    Save();
}

void Settings::DeleteKey(const std::string& key) {
    if (values.erase(key)) Save();
}

void Settings::DeleteAll() {
    values.clear();
    Save();
}

bool Settings::Save() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) std::visit([&](const auto& v) { json[key] = v; }, value);
    return folder.WriteAtomic(fileName, json.dump(2) + "\n");
}

}  // namespace engine
