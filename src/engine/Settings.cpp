/*
 * Keeps the settings in a map in memory and mirrors it to one JSON file. The constructor fills the
 * map through Load, which tries the main file and then the backup; getters read only the map,
 * while a change updates it and then calls Save, which rewrites the whole file.
 */
#include "engine/Settings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

namespace {
Settings* currentSettings = nullptr;
}

Settings* Settings::Current() {
    return currentSettings;
}
void Settings::SetCurrent(Settings* s) {
    currentSettings = s;
}

// The folder is kept by reference and used by each Save, so it must outlive this object.
Settings::Settings(const DataFolder& f, std::string name) : folder(f), fileName(std::move(name)) {
    Load();
}

namespace {
constexpr std::size_t kMaxSettingsBytes = 1u << 20;
constexpr int kMaxSettingsDepth = 8;
}  // namespace

void Settings::Load() {
    const std::string backup = fileName + ".bak";
    const std::string path = folder.PathOf(fileName).string();
    if (!folder.Exists(fileName)) {
        if (folder.Exists(backup) && LoadFrom(backup).empty())
            LogError("the settings file " + path + " is missing; its backup is used");
        return;
    }
    const std::string problem = LoadFrom(fileName);
    if (problem.empty()) return;
    // One line for the whole story: what is wrong, where the file went, what is used instead.
    std::string line = "the settings file " + path + " " + problem;
    // Moved away before anything can call Save, which writes to this same name and would replace
    // the damaged file.
    auto aside = folder.MoveAside(fileName);
    if (aside) line += "; moved it to " + aside->string();
    std::string backupProblem = folder.Exists(backup) ? LoadFrom(backup) : "is missing";
    if (backupProblem.empty()) {
        line += "; its backup is used";
    } else {
        values.clear();
        line += "; its backup " + backupProblem + "; the defaults are used";
    }
    LogError(line);
}

std::string Settings::LoadFrom(const std::string& name) {
    FileText read = folder.ReadFile(name, kMaxSettingsBytes);
    if (!read.ok()) return read.error.empty() ? "is missing" : read.error;
    if (JsonNestsDeeper(read.text, kMaxSettingsDepth))
        return "nests deeper than " + std::to_string(kMaxSettingsDepth) + " levels";
    // With exceptions off, a syntax error comes back as a discarded value, which the next check
    // turns into a message.
    nlohmann::json json = nlohmann::json::parse(read.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return "is not a JSON object";
    // Cleared only once the copy has proved sound, so a failed read leaves the values as they
    // were.
    values.clear();
    for (auto& [key, value] : json.items()) {
        // The range is tested before the conversion, which would otherwise alter a large number:
        // 3000000000 is skipped with a warning, and so is 2.5. A skipped entry is gone from the
        // file after the next Save.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max())
            values[key] = value.get<int>();
        else if (value.is_string())
            values[key] = value.get<std::string>();
        else
            LogWarning("settings: ignoring \"" + key.substr(0, 40) +
                       "\", which is neither a 32-bit integer nor a text");
    }
    return {};
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // A key that holds the other type counts as absent: the text "5" yields the fallback, not 5.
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
    // An unknown key changes nothing, so no write is made.
    if (values.erase(key)) Save();
}

void Settings::DeleteAll() {
    values.clear();
    Save();
}

bool Settings::Save() const {
    // Starts as an object because a default json value is null: an empty store must write {} or
    // LoadFrom would reject it.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values) std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    return folder.WriteAtomic(fileName, json.dump(2) + "\n").ok();
}

}  // namespace engine
