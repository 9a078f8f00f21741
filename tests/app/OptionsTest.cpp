/*
 * Checks the path from command line arguments to a finished Options value, and from there to the
 * RunLimit that ends a run. ParseOptions either gives options or a one-line error, and the two
 * tables cover each outcome. Limit then turns the frames, seconds and screenshot fields into a
 * bound, and Reached tests that bound against a frame count and a time. PrintTo is found by
 * googletest through the namespace of Options, so it has to stay in app rather than in the unnamed
 * namespace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "app/Options.h"

namespace app {

// Readable failures: the fields that the cases set.
void PrintTo(const Options& o, std::ostream* os) {
    *os << "{help=" << o.help << " headless=" << o.headless << " frames=" << o.frames.value_or(-1)
        << " seconds=" << o.seconds.value_or(-1) << " screenshot=" << o.screenshot << " dataDir=" << o.dataDir
        << " assetsDir=" << o.assetsDir << " width=" << o.width.value_or(-1)
        << " height=" << o.height.value_or(-1) << " fullscreen=" << o.fullscreen
        << " seed=" << (o.seed ? std::to_string(*o.seed) : "none") << " economy=" << o.economy
        << " levels=" << o.levels.value_or(-1) << " autoplay=" << o.autoplay << " report=" << o.report
        << " reportEvery=" << o.reportEvery.value_or(-1) << " frameStats=" << o.frameStats << "}";
}

namespace {

struct GoodCase {
    std::vector<std::string> args;
    // Applied to a default Options, so a row states just what differs. The whole value is compared
    // afterwards, which also catches a flag that changes a field it should leave alone.
    std::function<void(Options&)> expect;  // the changes from the defaults
};

class GoodCommandLine : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, GivesTheOptions) {
    Options expected;
    GetParam().expect(expected);
    ParsedOptions parsed = ParseOptions(GetParam().args);
    // A refused command line ends the test here with the parser's own message, before options that
    // mean nothing are compared.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options, expected);
}

// Values may follow a flag as the next argument or after an equals sign, and rows use both forms.
// The largest seed is 2^64 - 1, which a signed or floating-point conversion on the way would
// spoil; seed 0 must come out as a set value, not as an absent one.
INSTANTIATE_TEST_SUITE_P(
    Flags, GoodCommandLine,
    testing::Values(GoodCase{{}, [](Options&) {}}, GoodCase{{"--help"}, [](Options& o) { o.help = true; }},
                    GoodCase{{"-h"}, [](Options& o) { o.help = true; }},
                    // Help wins over a combination that would be refused.
                    GoodCase{{"--headless", "--help"}, [](Options& o) { o.headless = o.help = true; }},
                    GoodCase{{"--headless", "--frames", "600"},
                             [](Options& o) {
                                 o.headless = true;
                                 o.frames = 600;
                             }},
                    GoodCase{{"--headless", "--seconds", "2.5"},
                             [](Options& o) {
                                 // A headless run needs one of the two limits. Here it is the
                                 // time, with a fraction to show that seconds are not cut to whole
                                 // numbers.
                                 o.headless = true;
                                 o.seconds = 2.5;
                             }},
                    GoodCase{{"--frames=7"}, [](Options& o) { o.frames = 7; }},
                    GoodCase{{"--screenshot", "/tmp/a.png", "--frames", "5"},
                             [](Options& o) {
                                 // A screenshot may be combined with a frame limit; it is the
                                 // combination with --headless that the other table refuses.
                                 o.screenshot = "/tmp/a.png";
                                 o.frames = 5;
                             }},
                    GoodCase{{"--data-dir", "saves", "--assets-dir=content"},
                             [](Options& o) {
                                 // One command line mixes both ways of giving a value, so the
                                 // parser must not read past the equals form and swallow a
                                 // neighbour.
                                 o.dataDir = "saves";
                                 o.assetsDir = "content";
                             }},
                    GoodCase{{"--width", "720", "--height", "1280", "--fullscreen"},
                             [](Options& o) {
                                 o.width = 720;
                                 o.height = 1280;
                                 o.fullscreen = true;
                             }},
                    GoodCase{{"--seed", "18446744073709551615"},
                             [](Options& o) { o.seed = 18446744073709551615ULL; }},
                    GoodCase{{"--seed=0"}, [](Options& o) { o.seed = 0; }},
                    GoodCase{{"--economy"}, [](Options& o) { o.economy = true; }},
                    GoodCase{{"--economy", "--levels", "3"},
                             [](Options& o) {
                                 // The order matters to nobody but the reader: --levels is
                                 // accepted because --economy is present, and refused without it.
                                 o.economy = true;
                                 o.levels = 3;
                             }},
                    GoodCase{{"--headless", "--seconds", "60", "--autoplay", "--report", "run.json", "--report-every=5"},
                             [](Options& o) {
                                 // Covers the longest valid combination: a bounded headless run
                                 // that plays itself and reports, with the interval allowed
                                 // because --report is there too.
                                 o.headless = o.autoplay = true;
                                 o.seconds = 60;
                                 o.report = "run.json";
                                 o.reportEvery = 5;
                             }},
                    // Autoplay in a window: the game plays itself on screen.
                    GoodCase{{"--autoplay"}, [](Options& o) { o.autoplay = true; }},
                    GoodCase{{"--frame-stats", "--seconds", "20"},
                             [](Options& o) {
                                 // Frame statistics are accepted here since the run has a window;
                                 // the same flag with --headless is refused below.
                                 o.frameStats = true;
                                 o.seconds = 20;
                             }},
                    // The last of a repeated flag counts.
                    GoodCase{{"--frames", "3", "--frames", "9"}, [](Options& o) { o.frames = 9; }}));

struct BadCase {
    std::vector<std::string> args;
    // A fragment of the message, not all of it, so wording around the named flag or value can
    // change without touching the table.
    std::string errorMentions;
};

class BadCommandLine : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedNamingTheProblem) {
    ParsedOptions parsed = ParseOptions(GetParam().args);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(GetParam().errorMentions), std::string::npos) << parsed.error;
    // The program puts its name before the error and may add a hint on a line of its own, so the
    // error must not bring line breaks along.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
}

// Rows fall into three groups. Some flags are unknown, lack a value or get one they do not take.
// Some values are malformed or out of range: "5x" has trailing text, nan and inf are readable as
// doubles yet bound nothing, and 18446744073709551616 is one more than a 64-bit seed can hold. The
// rest are flags that are fine alone but clash, or that need a partner, such as --headless without
// a limit, which would never end.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadCommandLine,
    testing::Values(BadCase{{"--bogus"}, "unknown flag '--bogus'"},
                    BadCase{{"headless"}, "unknown flag 'headless'"},
                    BadCase{{"--frames"}, "--frames needs a value"}, BadCase{{"--frames", "ten"}, "'ten'"},
                    BadCase{{"--frames", "0"}, "--frames"}, BadCase{{"--frames", "-3"}, "--frames"},
                    BadCase{{"--frames", "5x"}, "'5x'"}, BadCase{{"--frames="}, "--frames"},
                    BadCase{{"--seconds", "0"}, "--seconds"}, BadCase{{"--seconds", "nan"}, "--seconds"},
                    BadCase{{"--seconds", "inf"}, "--seconds"}, BadCase{{"--width", "0"}, "--width"},
                    BadCase{{"--height", "99999"}, "--height"}, BadCase{{"--seed", "-1"}, "--seed"},
                    BadCase{{"--seed", "18446744073709551616"}, "--seed"},
                    BadCase{{"--levels", "0", "--economy"}, "--levels"},
                    BadCase{{"--screenshot", ""}, "--screenshot needs a path"},
                    BadCase{{"--fullscreen=yes"}, "--fullscreen takes no value"},
                    BadCase{{"--frames", "5", "--seconds", "1"}, "give one"},
                    BadCase{{"--headless", "--screenshot", "a.png", "--frames", "1"}, "drop --headless"},
                    BadCase{{"--headless"}, "--frames N or --seconds S"},
                    BadCase{{"--levels", "5"}, "only goes with --economy"},
                    BadCase{{"--report", ""}, "--report needs a path"},
                    BadCase{{"--report-every", "5"}, "only goes with --report"},
                    BadCase{{"--report", "r.json", "--report-every", "0"}, "--report-every"},
                    BadCase{{"--autoplay=yes"}, "--autoplay takes no value"},
                    BadCase{{"--headless", "--frame-stats", "--frames", "9"}, "needs the window"}));

// Walks one Options value through the precedence: no limit at first, one frame once a screenshot
// is wanted, and then an explicit limit in place of that single frame.
TEST(RunLimitOfOptions, ScreenshotAloneTakesTheFirstFrame) {
    Options o;
    EXPECT_FALSE(o.Limit().Bounded());
    o.screenshot = "a.png";
    EXPECT_EQ(o.Limit(), (RunLimit{1, std::nullopt}));
    o.frames = 5;
    EXPECT_EQ(o.Limit(), (RunLimit{5, std::nullopt}));
    // Cleared before seconds is set, because the two limits exclude each other on the command line
    // and Limit is checked here with one at a time.
    o.frames.reset();
    o.seconds = 2;
    EXPECT_EQ(o.Limit(), (RunLimit{std::nullopt, 2.0}));
}

// Each limit looks at its own measure and ignores the other: 3 frames are not reached at frame 2
// even after 100 seconds, and 1.5 seconds are not reached at 1.49 even after 1000 frames. Both
// ends are inclusive, and an empty limit is never reached.
TEST(RunLimitOfOptions, EndsOnTheFrameOrAtTheTime) {
    RunLimit frames{3, std::nullopt};
    EXPECT_FALSE(frames.Reached(2, 100.0));
    EXPECT_TRUE(frames.Reached(3, 0.0));
    RunLimit seconds{std::nullopt, 1.5};
    EXPECT_FALSE(seconds.Reached(1000, 1.49));
    EXPECT_TRUE(seconds.Reached(1, 1.5));
    EXPECT_FALSE(RunLimit{}.Reached(1000000, 1e9));
}

TEST(HelpText, NamesEveryFlag) {
    std::string help = HelpText();
    // The list is kept by hand, so a new flag has to be added here for its help to be checked.
    for (const char* flag :
         {"--headless", "--frames", "--seconds", "--screenshot", "--data-dir", "--assets-dir", "--width",
          "--height", "--fullscreen", "--seed", "--economy", "--levels", "--autoplay", "--report",
          "--report-every", "--frame-stats", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace app
