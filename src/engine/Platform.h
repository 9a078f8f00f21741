#pragma once
// What the game asks of the device it runs on.

#include <optional>
#include <string>

namespace engine {

class Platform {
public:
    // The system language by its English name ("Korean", "English", ...), from the locale
    // unless a test or the command line overrides it.
    static std::string SystemLanguage();
    static void OverrideSystemLanguage(std::optional<std::string> language);
    // "Linux", "Android", "iOS", "WebGL" ...
    static std::string PlatformName();

private:
    static std::optional<std::string>& LanguageOverride();
};

}  // namespace engine
