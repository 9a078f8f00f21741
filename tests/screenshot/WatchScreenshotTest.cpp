// A photo in watch mode in the real window (ctest runs this under xvfb-run): the autoplayer taps
// a villager to watch it, presses the photo button and saves the preview. The photo lands in the
// pictures folder the environment names (a test folder, never the real one), holds none of the
// HUD, while the frame after it shows the watch layout and the "saved" line again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Png.h"
#include "support/GameProcess.h"

namespace {

using testing_support::FreshTempFolder;
using testing_support::RunGame;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The first watched villager comes 15 s in; its photo is saved about 3 s later.
constexpr const char* kSeconds = "18.5";

// Three islands and five villagers, so that one is on screen to be watched.
void WriteSave(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "Load.json") << R"({
  "language": "English", "sound": false, "vibration": false,
  "resource": {"current_Humun": 5, "current_happiness": 120, "format_gold": "650",
               "format_SecondGold": "0", "ticket": 0, "quest_Currenty": "0", "questLevel": 0},
  "character": {"unlockCharacters": ["Liam", "Rocco", "Marina", "Hana", "Daisy", "", "", "", "", ""]}
})";
    // A player past the tutorial: nothing covers the islands.
    std::ofstream(data / "settings.json") << R"({"Tutorial_Clear": 1, "Tutorial_Level": 99})";
    std::ofstream(data / "Map_Load.json") << R"({
  "island": {"activity": [true, true, true], "gold": ["100", "2000", "40000"],
             "cost": ["700", "14000", "280000"], "level": [12, 23, 41], "minionCount": [1, 1, 1],
             "resourceTime": [6.0, 8.0, 10.0], "automatic": [false, false, false],
             "subject": [false, false, false], "bonusGold": [0, 0, 0], "CostDiminish": [0, 0, 0]},
  "dynamic_Building": {"spawnPosition": [], "building_Type": [], "building_Pos": [], "building_Rot": []}
})";
}

// The watch layout's purple (its banner, the photo button's rim and the message line).
bool WatchPurple(const unsigned char* p) {
    return std::abs(p[0] - 0x7E) < 14 && std::abs(p[1] - 0x62) < 14 && std::abs(p[2] - 0xD6) < 14;
}

long Count(const Png& png, bool (*test)(const unsigned char*)) {
    long n = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) n += test(png.At(x, y));
    return n;
}

TEST(WatchScreenshot, APhotoIsSavedWithoutTheHud) {
    auto folder = FreshTempFolder("watch-photo");
    WriteSave(folder / "data");
    const auto pictures = folder / "Pictures";
    ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    auto last = folder / "last.png";
    auto run = RunGame({"--autoplay", "--seed", "1", "--screenshot", last.string(), "--seconds", kSeconds, "--width",
                        std::to_string(kWidth), "--height", std::to_string(kHeight), "--data-dir",
                        (folder / "data").string(), "--report", (folder / "report.json").string()},
                       folder);
    ::unsetenv("XDG_PICTURES_DIR");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto photoFile = pictures / "GameNamePhoto" / "ScreenShot.png";
    Png photo = LoadPng(photoFile);
    ASSERT_NE(photo.pixels, nullptr) << "no photo at " << photoFile << "; the game said: " << run.err;
    EXPECT_EQ(photo.width, kWidth);
    EXPECT_EQ(photo.height, kHeight);
    Png after = LoadPng(last);
    ASSERT_NE(after.pixels, nullptr);

    EXPECT_GT(Count(after, WatchPurple), kWidth * kHeight / 100) << "the watch layout is back after the photo";
    EXPECT_LT(Count(photo, WatchPurple), kWidth * kHeight / 2000) << "the photo holds none of the HUD";

    std::ifstream report(folder / "report.json");
    auto json = nlohmann::json::parse(report);
    EXPECT_EQ(json["final"]["screenshots"], 1);
    EXPECT_EQ(json["final"]["villagers"], 5);
}

}  // namespace
