#include "engine/Platform.h"

#include <cstdlib>
#include <string_view>

namespace engine {

std::optional<std::string>& Platform::LanguageOverride() {
    static std::optional<std::string> language;
    return language;
}

void Platform::OverrideSystemLanguage(std::optional<std::string> language) {
    LanguageOverride() = std::move(language);
}

std::string Platform::SystemLanguage() {
    if (LanguageOverride()) return *LanguageOverride();
    // The usual precedence of the POSIX locale variables.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string_view v(value);
        if (v.starts_with("ko")) return "Korean";
        if (v.starts_with("en") || v == "C" || v.starts_with("C.") || v == "POSIX") return "English";
        return "Unknown";
    }
    return "English";
}

std::string Platform::PlatformName() {
#if defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

}  // namespace engine
