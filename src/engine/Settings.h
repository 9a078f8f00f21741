#pragma once
// A small key-value store of integers and strings, kept as JSON in the data folder.
// Every change is written at once (atomically), so nothing is lost to a kill.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/Files.h"

namespace engine {

class Settings {
public:
    // Reads "<fileName>" from the folder. A file that cannot be read or is not a JSON object is
    // reported and moved aside (never overwritten), and its backup "<fileName>.bak" is used if
    // it is sound; with neither the store starts empty.
    explicit Settings(const DataFolder& folder, std::string fileName = "settings.json");

    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const { return values.count(key) != 0; }
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    bool Save() const;

    static Settings* Current();
    static void SetCurrent(Settings* settings);

private:
    using Value = std::variant<int, std::string>;
    void Load();
    // Takes the values of one copy; says what is wrong with it ("" when it is sound).
    std::string LoadFrom(const std::string& name);
    const DataFolder& folder;
    std::string fileName;
    std::map<std::string, Value> values;
};

}  // namespace engine
