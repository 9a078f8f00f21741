/*
 * Turns command-line arguments into an Options value or one error text, and holds the help text.
 * ParseOptions walks the arguments once and looks each flag up in two tables: switches that set a
 * bool through a member pointer, and value flags that run a small parser. Those parsers share one
 * convention: they return an empty string and fill their output, or return the message and leave
 * the output as it was. Only after the whole list has parsed does CheckCombination look at how the
 * flags fit together. Limit then derives when the run ends from the parsed fields.
 */
#include "app/Options.h"
#include "engine/CharConv.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <system_error>

namespace app {

namespace {

constexpr long long kMaxFrames = 1000000000;  // six months at 60 frames a second
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxBalanceLevels = 100000;

// Parses the whole text as a number of type T, or nothing.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    // FromChars reports where it stopped, and that must be the end of the text: "12px" stops at
    // the p and gives nothing instead of 12. Callers get no reason for a refusal, so each one
    // words its own message.
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, ec] = engine::FromChars(text.data(), end, value);
    if (ec != std::errc{} || stop != end || text.empty()) return std::nullopt;
    return value;
}

template <typename T>
std::string RangeError(const std::string& flag, const std::string& text, T min, T max) {
    // One message covers both unreadable text and a number out of range: "--width 0" gives
    // "--width needs a whole number from 1 to 16384, got '0'".
    return flag + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", got '" + text + "'";
}

template <typename T>
std::string ParseWhole(const std::string& flag, const std::string& text, T min, T max,
                       std::optional<T>& out) {
    // T is deduced from min, max and out together, so the limits must have exactly the type of the
    // Options field: long long for frames, int for the window sides and levels. Mixing them does
    // not compile.
    auto value = ParseNumber<T>(text);
    // The test for a missing value must come first, since the comparisons read it. Both limits are
    // allowed values.
    if (!value || *value < min || *value > max) return RangeError(flag, text, min, max);
    out = *value;
    return {};
}

std::string ParseSeconds(const std::string& flag, const std::string& text, std::optional<double>& out) {
    auto value = ParseNumber<double>(text);
    // The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would pass as a
    // length of time, and infinity is above 0.
    if (!value || !std::isfinite(*value) || *value <= 0)
        return flag + " needs a number of seconds above 0, got '" + text + "'";
    out = *value;
    return {};
}

std::string ParseSeed(const std::string& flag, const std::string& text, std::optional<std::uint64_t>& out) {
    // No range check follows, because the range of the 64-bit type is the allowed range; 0 is a
    // valid seed, distinct from no seed at all.
    auto value = ParseNumber<std::uint64_t>(text);
    if (!value) return flag + " needs a whole number from 0 to 18446744073709551615, got '" + text + "'";
    out = *value;
    return {};
}

std::string ParsePath(const std::string& flag, const std::string& text, std::filesystem::path& out) {
    // An empty path in Options means the flag was not given, so "--report=" has to be refused here
    // or it would be silently ignored.
    if (text.empty()) return flag + " needs a path";
    out = text;
    return {};
}

// A flag that takes a value: its parser returns an error text, empty when the value is good.
using ValueParser = std::function<std::string(Options&, const std::string& flag, const std::string& value)>;

// Adding a value flag takes an entry here, a field in Options and a line in HelpText. The table is
// built on the first call and shared afterwards, so the returned reference stays valid.
const std::map<std::string, ValueParser>& ValueFlags() {
    static const std::map<std::string, ValueParser> flags = {
        {"--frames",
         [](Options& o, auto& f, auto& v) { return ParseWhole(f, v, 1LL, kMaxFrames, o.frames); }},
        {"--seconds", [](Options& o, auto& f, auto& v) { return ParseSeconds(f, v, o.seconds); }},
        {"--screenshot", [](Options& o, auto& f, auto& v) { return ParsePath(f, v, o.screenshot); }},
        {"--data-dir", [](Options& o, auto& f, auto& v) { return ParsePath(f, v, o.dataDir); }},
        {"--assets-dir", [](Options& o, auto& f, auto& v) { return ParsePath(f, v, o.assetsDir); }},
        {"--width",
         [](Options& o, auto& f, auto& v) { return ParseWhole(f, v, 1, kMaxWindowSide, o.width); }},
        {"--height",
         [](Options& o, auto& f, auto& v) { return ParseWhole(f, v, 1, kMaxWindowSide, o.height); }},
        {"--seed", [](Options& o, auto& f, auto& v) { return ParseSeed(f, v, o.seed); }},
        {"--levels",
         [](Options& o, auto& f, auto& v) { return ParseWhole(f, v, 1, kMaxBalanceLevels, o.levels); }},
        {"--report", [](Options& o, auto& f, auto& v) { return ParsePath(f, v, o.report); }},
        {"--report-every", [](Options& o, auto& f, auto& v) { return ParseSeconds(f, v, o.reportEvery); }},
    };
    return flags;
}

// Each entry names the bool to set, so two spellings can share one field, as --help and -h do. A
// flag listed here is found before the value flags are searched.
const std::map<std::string, bool Options::*>& SwitchFlags() {
    static const std::map<std::string, bool Options::*> flags = {
        {"--help", &Options::help},         {"-h", &Options::help},
        {"--headless", &Options::headless}, {"--fullscreen", &Options::fullscreen},
        {"--economy", &Options::economy},   {"--autoplay", &Options::autoplay},
        {"--frame-stats", &Options::frameStats},
    };
    return flags;
}

// Combinations that cannot mean anything.
std::string CheckCombination(const Options& o) {
    // The checks run in order and only the first clash is reported. This one must see the
    // optionals themselves, before Limit merges them into one run limit.
    if (o.frames && o.seconds) return "--frames and --seconds both say when to stop; give one";
    // Tested before the check for a run length, so "--headless --screenshot a.png" is told to drop
    // --headless, not to add --frames.
    if (o.headless && !o.screenshot.empty())
        return "--screenshot draws a frame, so it needs the window: drop --headless";
    // --economy is exempt because it prints a table and exits, so it needs no run length.
    if (o.headless && !o.frames && !o.seconds && !o.economy)
        return "--headless runs a fixed amount of game: add --frames N or --seconds S";
    if (o.headless && o.frameStats)
        return "--frame-stats measures the drawing, so it needs the window: drop --headless";
    if (o.levels && !o.economy) return "--levels only goes with --economy";
    if (o.reportEvery && o.report.empty()) return "--report-every only goes with --report";
    return {};
}

}  // namespace

RunLimit Options::Limit() const {
    RunLimit limit{frames, seconds};
    // A given length is kept: "--screenshot a.png" alone ends at frame 1, while adding "--seconds
    // 5" leaves the run at 5 seconds.
    if (!screenshot.empty() && !limit.Bounded()) limit.frames = 1;
    return limit;
}

// Stops at the first bad argument and returns the options set up to that point along with the
// error. When a flag is repeated, the later value replaces the earlier one.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--report=a=b.json" gives the value "a=b.json". Arguments
        // without two leading dashes are left whole, which makes "-h=1" an unknown flag.
        if (auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            // The value is copied out before the resize below cuts it off the flag.
            inlineValue = flag.substr(eq + 1);
            flag.resize(eq);
        }
        if (auto s = SwitchFlags().find(flag); s != SwitchFlags().end()) {
            // Even "--headless=true" is refused; a switch is turned on by its presence alone.
            if (inlineValue) return {o, flag + " takes no value"};
            o.*(s->second) = true;
            continue;
        }
        auto v = ValueFlags().find(flag);
        // Quotes the argument as typed, since flag has already lost any "=value" part.
        if (v == ValueFlags().end()) return {o, "unknown flag '" + args[i] + "'"};
        // Must precede the read below, which steps past the flag to the next argument.
        if (!inlineValue && i + 1 >= args.size()) return {o, flag + " needs a value"};
        // The index moves only when the value is a separate argument. That argument is taken as it
        // stands, even with leading dashes, so "--width --height" fails as a bad number for
        // --width.
        const std::string& value = inlineValue ? *inlineValue : args[++i];
        if (std::string error = v->second(o, flag, value); !error.empty()) return {o, error};
    }
    // Asking for help skips the combination check, so "--help --headless" still shows the help. A
    // bad flag anywhere in the list has already returned its error.
    if (o.help) return parsed;
    parsed.error = CheckCombination(o);
    return parsed;
}

// The defaults 540, 960 and 10 are typed into the text by hand and must be kept in step with the
// constants in Options.h.
std::string HelpText() {
    return R"(Usage: island_village [flags]

Plays the island village game in a window. With --headless it runs the same game with no
window and nothing drawn, as fast as the machine allows (for tests and tools):
  island_village --headless --seconds 600 --autoplay --seed 1 --report run.json

  --headless           no window, no drawing; needs --frames or --seconds
  --frames N           run N frames, then exit
  --seconds S          run until the game clock reaches S seconds, then exit
                       (in fixed steps of 1/60 s, as fast as the machine allows)
  --screenshot FILE    write the last frame of the run as a PNG (frame 1 unless
                       --frames or --seconds say otherwise), then exit
  --data-dir DIR       keep saves and settings in DIR (default: $XDG_DATA_HOME/island-village,
                       else ~/.local/share/island-village)
  --assets-dir DIR     read the tables and data from DIR instead of the built-in assets
  --width W            window width in pixels  (default 540, fitted to the display)
  --height H           window height in pixels (default 960, fitted to the display)
  --fullscreen         start in fullscreen (F11 or Alt+Enter toggles it)
  --seed S             seed the game's random source (a whole number) for a repeatable run
  --autoplay           play like an attentive player through the touch input: tap the
                       title, every full house on screen and the quick-upgrade card
  --report FILE        when the run ends, write a JSON report of the game (gold, gold per
                       second, island levels, taps, collects and upgrades, sampled over
                       game time) and print a short summary; same seed, same bytes
  --report-every S     seconds of game time between the report's samples (default 10)
  --frame-stats        at exit, print the median and 95th percentile of the CPU time per
                       frame and the GPU time of each pass, the memory and the start-up time
  --economy            print the balance sheet (CSV) and exit
  --levels N           with --economy: list levels 1 to N of every island (default 100)
  -h, --help           show this text

Exit codes: 0 done, 1 the game could not start (no display, no OpenGL 3.3), 2 bad flags.
)";
}

}  // namespace app
