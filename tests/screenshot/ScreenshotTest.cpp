// The real game in a real window (ctest runs this under xvfb-run): the frame it shows, read
// back from the PNG it writes.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Png.h"
#include "app/DesktopApp.h"
#include "support/GameProcess.h"

namespace {

using testing_support::FreshTempFolder;
using testing_support::RunGame;

// Takes a screenshot of the given frame in a window of the given size.
Png Screenshot(const std::string& name, int frames, int width, int height) {
    auto folder = FreshTempFolder("screenshot-" + name);
    auto file = folder / "shot.png";
    auto run = RunGame(
        {"--screenshot", file.string(), "--frames", std::to_string(frames), "--width", std::to_string(width),
         "--height", std::to_string(height), "--data-dir", (folder / "data").string()},
        folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Png png = LoadPng(file);
    EXPECT_NE(png.pixels, nullptr) << "no PNG at " << file << "; the game said: " << run.err;
    return png;
}

bool BlueDominant(const unsigned char* rgb) {
    return rgb[2] > rgb[0] + 20 && rgb[2] > rgb[1];
}

bool GreenDominant(const unsigned char* rgb) {
    return rgb[1] > rgb[0] + 10 && rgb[1] > rgb[2];
}

double Fraction(const Png& png, bool (*test)(const unsigned char*)) {
    long hits = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) hits += test(png.At(x, y));
    return static_cast<double>(hits) / (static_cast<double>(png.width) * png.height);
}

// A scripted run steps the clock by 1/60 s a frame: frame 600 is ten seconds in, past the
// splash and the loading screen, with the title fading in over the world.
constexpr int kTitleFrame = 600;

TEST(Screenshot, ShowsTheIslandsInTheSeaAtTheWindowSize) {
    Png png = Screenshot("world", kTitleFrame, 360, 640);
    ASSERT_NE(png.pixels, nullptr);
    EXPECT_EQ(png.width, 360);
    EXPECT_EQ(png.height, 640);
    EXPECT_GT(Fraction(png, BlueDominant), 0.3) << "the sea around the islands";
    EXPECT_GT(Fraction(png, GreenDominant), 0.02) << "the grass of the home island";
    std::set<int> levels;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            levels.insert(png.At(x, y)[0] + png.At(x, y)[1] + png.At(x, y)[2]);
    EXPECT_GT(levels.size(), 100u) << "shaded meshes, waves and text, not flat fills";
}

TEST(Screenshot, TheSameFrameShowsTheSameMoment) {
    Png a = Screenshot("repeat-a", 300, 180, 320);
    Png b = Screenshot("repeat-b", 300, 180, 320);
    ASSERT_NE(a.pixels, nullptr);
    ASSERT_NE(b.pixels, nullptr);
    long differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            differing += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12;
        }
    EXPECT_LT(differing, a.width * a.height / 200);
}

TEST(Screenshot, TheWavesMoveWithTheGameClock) {
    Png early = Screenshot("early", kTitleFrame, 180, 320);
    Png late = Screenshot("late", kTitleFrame + 120, 180, 320);
    ASSERT_NE(early.pixels, nullptr);
    ASSERT_NE(late.pixels, nullptr);
    ASSERT_EQ(early.width * early.height, late.width * late.height);
    // Only the sea moves between these frames (the title has finished fading in).
    long changed = 0;
    for (int y = 0; y < early.height; ++y)
        for (int x = 0; x < early.width; ++x) {
            const unsigned char *a = early.At(x, y), *b = late.At(x, y);
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 12;
        }
    EXPECT_GT(changed, early.width * early.height / 50) << "two seconds apart, the crests have moved";
}

TEST(NoDisplay, PrintsTheOneLineHintAndExitsWithOne) {
    auto folder = FreshTempFolder("no-display");
    auto run = RunGame({"--frames", "3", "--data-dir", (folder / "data").string()}, folder,
                       {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string(app::kNoDisplayHint) + "\n");
    EXPECT_EQ(run.out, "");
}

}  // namespace
