// The HUD in the real window (ctest runs this under xvfb-run): a saved game's counters drawn in
// the top bar over the sea. The game starts at the splash and the HUD comes after the title,
// so the autoplayer taps the title and the frame is taken once the HUD has slid in.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <memory>

#include "Png.h"
#include "support/GameProcess.h"

namespace {

using testing_support::FreshTempFolder;
using testing_support::RunGame;

constexpr int kWidth = 405;
constexpr int kHeight = 720;

// A save with a fortune, a happy village and three villagers.
void WriteSave(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "Load.json") << R"({
  "language": "English", "sound": false, "vibration": true,
  "resource": {"current_Humun": 3, "current_happiness": 1234, "format_gold": "12345678",
               "format_SecondGold": "4321", "ticket": 5, "quest_Currenty": "0", "questLevel": 0},
  "character": {"unlockCharacters": []}
})";
}

// Splash, loading screen, the title's fade-in, its fade-out after the tap, the HUD's slide-in.
constexpr const char* kSecondsToTheHud = "13";

// The frame once the HUD is up, with or without the save.
Png Shot(const std::string& name, bool withSave) {
    auto folder = FreshTempFolder("hud-" + name);
    if (withSave) WriteSave(folder / "data");
    auto file = folder / "shot.png";
    auto run = RunGame({"--autoplay", "--screenshot", file.string(), "--seconds", kSecondsToTheHud, "--width",
                        std::to_string(kWidth), "--height", std::to_string(kHeight), "--data-dir",
                        (folder / "data").string()},
                       folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Png png = LoadPng(file);
    EXPECT_NE(png.pixels, nullptr) << "no PNG at " << file << "; the game said: " << run.err;
    return png;
}

// Fractions of the frame: the HUD is laid out for an upright phone and scales with the window.
struct Area {
    float x0, y0, x1, y1;  // from the top-left corner
};

template <class Test>
long Count(const Png& png, Area a, Test test) {
    long n = 0;
    for (int y = static_cast<int>(a.y0 * png.height); y < static_cast<int>(a.y1 * png.height); ++y)
        for (int x = static_cast<int>(a.x0 * png.width); x < static_cast<int>(a.x1 * png.width); ++x)
            n += test(png.At(x, y));
    return n;
}

long Pixels(const Png& png, Area a) {
    return static_cast<long>((a.x1 - a.x0) * png.width) * static_cast<long>((a.y1 - a.y0) * png.height);
}

bool NotSea(const unsigned char* p) {
    return !(p[2] > p[0] && p[2] > p[1]);
}

// The counters' dark brown lettering on their light pills.
bool Lettering(const unsigned char* p) {
    return p[0] + p[1] + p[2] < 330 && p[0] > p[2];
}

const Area kTopBar{0, 0, 1, 0.09f};
// Inside the pills, clear of their rims.
const Area kGoldText{0.15f, 0.03f, 0.39f, 0.07f};
const Area kHappinessText{0.56f, 0.03f, 0.70f, 0.07f};

TEST(HudScreenshot, TheTopBarShowsTheSavedCounters) {
    // Two games at once: each waits mostly on its own clock.
    auto savedRun = std::async(std::launch::async, [] { return Shot("saved", true); });
    Png fresh = Shot("fresh", false);
    Png saved = savedRun.get();
    ASSERT_NE(saved.pixels, nullptr);
    ASSERT_NE(fresh.pixels, nullptr);
    EXPECT_EQ(saved.width, kWidth);
    EXPECT_EQ(saved.height, kHeight);

    EXPECT_GT(Count(saved, kTopBar, NotSea), Pixels(saved, kTopBar) / 4) << "the pills cover the top bar";
    // "12.3B" and "1,234" take more lettering than the "0" of a first run.
    long goldSaved = Count(saved, kGoldText, Lettering), goldFresh = Count(fresh, kGoldText, Lettering);
    EXPECT_GT(goldFresh, 0) << "the first run's gold shows too";
    EXPECT_GT(goldSaved, goldFresh * 2);
    EXPECT_GT(Count(saved, kHappinessText, Lettering), Count(fresh, kHappinessText, Lettering) * 2);
}

}  // namespace
