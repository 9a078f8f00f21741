#pragma once
// The command line of island_village. Parsing is pure (no output, no exit) so that tests can
// check every flag; the app prints the error and the --help hint.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/RunLimit.h"

namespace app {

// The phone held upright, scaled to fit a desktop.
inline constexpr int kDefaultWidth = 540;
inline constexpr int kDefaultHeight = 960;
inline constexpr double kDefaultReportEvery = 10;

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::filesystem::path screenshot;  // empty: none
    std::filesystem::path dataDir;     // empty: the engine's default data folder
    std::filesystem::path assetsDir;   // empty: the built-in assets folder
    std::optional<int> width, height;  // empty: the default size, fitted to the display
    bool fullscreen = false;
    std::optional<std::uint64_t> seed;
    bool economy = false;
    std::optional<int> levels;  // empty: the balance sheet's own default
    bool autoplay = false;
    std::filesystem::path report;       // empty: none
    std::optional<double> reportEvery;  // seconds between the report's samples
    bool frameStats = false;            // print what the frames cost at exit

    // When a scripted run ends: --frames, --seconds, or frame 1 for a lone --screenshot.
    RunLimit Limit() const;
    bool operator==(const Options&) const = default;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Parses the arguments that follow the program name. Accepts "--flag value" and "--flag=value".
ParsedOptions ParseOptions(const std::vector<std::string>& args);

std::string HelpText();

}  // namespace app
