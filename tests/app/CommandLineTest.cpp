/*
 * Runs the game with real command lines through RunGame and checks the exit code together with
 * what it prints. Each ExitCase row becomes a test of its own, with a fresh folder for the run and
 * its data. The help text is checked separately, because it belongs on standard output while
 * refusals go to standard error.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "support/GameProcess.h"

namespace {

using testing_support::FreshTempFolder;
using testing_support::RunGame;

struct ExitCase {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string errStartsWith;  // empty: nothing on stderr
};

class GameExit : public testing::TestWithParam<ExitCase> {};

TEST_P(GameExit, GivesTheCodeAndTheMessage) {
    auto folder = FreshTempFolder("exit-" + GetParam().name);
    std::vector<std::string> args = GetParam().args;
    // Appended after the row's own flags, so even the --help row has to accept flags that follow
    // it.
    args.insert(args.end(), {"--data-dir", (folder / "data").string()});
    auto run = RunGame(args, folder);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    // The empty case needs its own exact check: rfind of an empty string at position 0 gives 0 for
    // whatever text, so the other branch would pass on unexpected output.
    if (GetParam().errStartsWith.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_EQ(run.err.rfind(GetParam().errStartsWith, 0), 0u) << run.err;
}

// The name of a row ends up in both the test's name and its folder's, so keep it unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GameExit,
    testing::Values(ExitCase{"headless", {"--headless", "--frames", "600"}, app::kExitOk, ""},
                    ExitCase{"seconds", {"--headless", "--seconds", "3"}, app::kExitOk, ""},
                    ExitCase{"help", {"--help"}, app::kExitOk, ""},
                    ExitCase{
                        "unknown",
                        {"--fly"},
                        app::kExitBadFlags,
                        "island_village: unknown flag '--fly'\nTry 'island_village --help' for the flags.\n"},
                    ExitCase{"number",
                             {"--headless", "--frames", "many"},
                             app::kExitBadFlags,
                             "island_village: --frames needs a whole number"},
                    ExitCase{"assets",
                             {"--headless", "--frames", "1", "--assets-dir", "/no/such/folder"},
                             app::kExitBadFlags,
                             "island_village: --assets-dir: no folder '/no/such/folder'\n"}),
    [](const auto& info) { return info.param.name; });

TEST(GameHelp, ListsTheFlagsOnStandardOutput) {
    auto folder = FreshTempFolder("help");
    auto run = RunGame({"--help"}, folder);
    EXPECT_EQ(run.out.rfind("Usage: island_village", 0), 0u) << run.out;
}

}  // namespace
