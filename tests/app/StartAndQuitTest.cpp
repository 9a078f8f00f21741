// The real game against what its folders may hold: content paths that are no files, a save
// path that is a pipe, a data folder it cannot save in, a report it cannot write, and amounts
// whose units lie past ZZ. Each ends with a clear line and the right exit code, never a hang
// or an abort.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FreshTempFolder;
using testing_support::ReadText;
using testing_support::RunGame;

// Counts occurrences, not lines: a message naming the same path twice counts as 2. The search
// moves on by one character, so overlapping matches count too, as "aa" does twice in "aaa".
int Lines(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(StartAndQuit, ContentThatIsNoFileStopsTheStartWithOneLine) {
    for (const char* file : {"pools.json", "scene.json", "hud.json", "CSV/Balance.csv"}) {
        for (const char* kind : {"directory", "pipe"}) {
            SCOPED_TRACE(std::string(file) + " as a " + kind);
            const fs::path folder = FreshTempFolder(std::string("content-") + kind);
            const fs::path assets = folder / "assets";
            // Each round spoils its own copy of the shipped content, so the original and the other
            // rounds are untouched.
            fs::copy(ISLAND_ASSETS_DIR, assets, fs::copy_options::recursive);
            // The real file has to go first, since neither a directory nor a pipe can be made
            // under a name that is taken.
            fs::remove(assets / file);
            // The comparison goes through std::string because two const char pointers would
            // compare addresses, not text.
            if (kind == std::string("directory"))
                fs::create_directories(assets / file);
            else
                ASSERT_EQ(::mkfifo((assets / file).c_str(), 0644), 0);
            // The time limit keeps the command line valid, as --headless alone is refused with
            // another exit code. It also ends the run should the start succeed by mistake.
            auto run = RunGame({"--headless", "--seconds", "12", "--assets-dir", assets.string(),
                                "--data-dir", (folder / "data").string()},
                               folder);
            EXPECT_EQ(run.exitCode, app::kExitCannotStart) << run.err;
            // The full path appears once, so a failure that is reported again on its way up would
            // show.
            EXPECT_EQ(Lines(run.err, (assets / file).string()), 1) << run.err;
            EXPECT_NE(run.err.find(kind == std::string("directory") ? "is a directory" : "is a pipe"),
                      std::string::npos)
                << run.err;
        }
    }
}

TEST(StartAndQuit, APipeInPlaceOfTheSaveIsSetAside) {
    const fs::path folder = FreshTempFolder("save-pipe");
    fs::create_directories(folder / "data");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // game has to look at the kind of file before it opens the save.
    ASSERT_EQ(::mkfifo((folder / "data" / "Load.json").c_str(), 0644), 0);
    auto run = RunGame({"--headless", "--seconds", "1", "--data-dir", (folder / "data").string()}, folder);
    EXPECT_EQ(run.exitCode, app::kExitOk) << run.err;
    EXPECT_NE(run.err.find("Load.json is a pipe, not a file; set aside as"), std::string::npos) << run.err;
    // The name with .bad-1 still belongs to a pipe, so it was moved and not copied, and an
    // ordinary save now stands in its old place.
    EXPECT_TRUE(fs::is_fifo(folder / "data" / "Load.json.bad-1"));
    EXPECT_TRUE(fs::is_regular_file(folder / "data" / "Load.json"));
}

TEST(StartAndQuit, AQuitSaveThatFailsFailsTheRunWithTheReason) {
    const fs::path folder = FreshTempFolder("save-fails");
    // Nothing can be written where a directory stands in the temporary file's place.
    fs::create_directories(folder / "data" / "Load.json.tmp");
    auto run = RunGame({"--headless", "--seconds", "1", "--data-dir", (folder / "data").string()}, folder);
    EXPECT_EQ(run.exitCode, app::kExitNotSaved) << run.err;
    EXPECT_NE(run.err.find("Load.json.tmp: Is a directory"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the game could not be saved in"), std::string::npos) << run.err;
}

TEST(StartAndQuit, AReportThatCannotBeWrittenIsNotAnnounced) {
    const fs::path folder = FreshTempFolder("report-fails");
    // None of the folders in between exist, and the expected error shows that the game does not
    // create them for a report.
    const fs::path report = folder / "no" / "such" / "folder" / "run.json";
    auto run = RunGame({"--headless", "--seconds", "1", "--data-dir", (folder / "data").string(), "--report",
                        report.string()},
                       folder);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The announcement must wait for a successful write, or a script reading the output would look
    // for a report that is not there.
    EXPECT_EQ(run.out.find("report:"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
}

TEST(StartAndQuit, AmountsPastZZAreReportedAndSaved) {
    const fs::path folder = FreshTempFolder("units-past-zz");
    fs::create_directories(folder / "data");
    // About 5,000 digits: the unit's first character has a code past 127.
    std::ofstream(folder / "data" / "Load.json")
        << R"({"language": "English", "resource": {"format_gold": ")" << std::string(5000, '7') << R"("}})";
    const fs::path report = folder / "run.json";
    auto run = RunGame({"--headless", "--seconds", "1", "--data-dir", (folder / "data").string(), "--report",
                        report.string()},
                       folder);
    EXPECT_EQ(run.exitCode, app::kExitOk) << run.err;
    // With exceptions switched off, a broken file gives a discarded value. The ASSERT after it
    // stops the test before that value is indexed.
    const auto json = nlohmann::json::parse(ReadText(report), nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    // All 5000 digits are compared, so rounding, or a trip through the short form with a unit,
    // would show up here.
    EXPECT_EQ(json["final"]["gold"], std::string(5000, '7'));
    // This is the same file the run started from, by now rewritten by the save on quitting, so the
    // amount has gone through both loading and saving.
    const auto saved = nlohmann::json::parse(ReadText(folder / "data" / "Load.json"), nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["resource"]["format_gold"], std::string(5000, '7'));
}

}  // namespace
