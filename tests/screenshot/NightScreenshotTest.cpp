// Day and night in the real window (ctest runs this under xvfb-run): the same moment of the
// same saved game, once as the day begins and once with the stored setting that opens the
// scene at night. The night's sea is darker and the lamps and windows light it up.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <memory>

#include "Png.h"
#include "support/GameProcess.h"

namespace {

using testing_support::FreshTempFolder;
using testing_support::RunGame;

constexpr int kWidth = 432;
constexpr int kHeight = 768;
// Past the splash and the loading screen, before the title's veil: the islands in full view
// while the camera glides in.
constexpr int kFrame = 300;

// A save that owns the first three islands.
void WriteSave(const std::filesystem::path& data, bool night) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "Map_Load.json")
        << R"({"island": {"gold": ["20", "400", "6000"], "cost": ["100", "3000", "60000"],
                          "resourceTime": [5, 6, 8], "level": [12, 5, 1]}})";
    if (night) std::ofstream(data / "settings.json") << R"({"Debug_StartAtNight": 1})";
}

Png Shot(const std::string& name, bool night) {
    auto folder = FreshTempFolder("night-" + name);
    WriteSave(folder / "data", night);
    auto file = folder / "shot.png";
    auto run = RunGame({"--screenshot", file.string(), "--frames", std::to_string(kFrame), "--seed", "7",
                        "--width", std::to_string(kWidth), "--height", std::to_string(kHeight), "--data-dir",
                        (folder / "data").string()},
                       folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Png png = LoadPng(file);
    EXPECT_NE(png.pixels, nullptr) << "no PNG at " << file << "; the game said: " << run.err;
    return png;
}

int Sum(const unsigned char* p) {
    return p[0] + p[1] + p[2];
}
bool Sea(const unsigned char* p) {
    return p[2] > p[0] && p[2] > p[1];
}
bool Grass(const unsigned char* p) {
    return p[1] > p[0] && p[1] > p[2];
}

template <class Test>
long CountWhere(const Png& png, Test test) {
    long n = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) n += test(png.At(x, y));
    return n;
}

double SeaBrightness(const Png& png) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            if (Sea(png.At(x, y))) sum += Sum(png.At(x, y)), ++n;
    return n ? sum / static_cast<double>(n) : 0;
}

TEST(NightScreenshot, TheNightSeaIsDarkerAndTheLampsLightItWarmly) {
    auto dayRun = std::async(std::launch::async, [] { return Shot("day", false); });
    Png night = Shot("night", true);
    Png day = dayRun.get();
    ASSERT_NE(day.pixels, nullptr);
    ASSERT_NE(night.pixels, nullptr);
    ASSERT_EQ(day.Count(), night.Count());

    // Both show the world: mostly sea, with islands.
    for (const Png* png : {&day, &night}) {
        EXPECT_GT(CountWhere(*png, Sea), png->Count() / 2) << (png == &day ? "day" : "night");
        EXPECT_GT(CountWhere(*png, Grass), png->Count() / 50) << (png == &day ? "day" : "night");
    }

    EXPECT_LT(SeaBrightness(night), SeaBrightness(day) * 0.8);

    // Only a light makes a pixel brighter at night than by day: count those that are, and warm.
    long lit = 0;
    for (int y = 0; y < day.height; ++y)
        for (int x = 0; x < day.width; ++x) {
            const unsigned char *d = day.At(x, y), *n = night.At(x, y);
            lit += Sum(n) > Sum(d) + 30 && n[0] > n[2] + 40 && n[0] > 150;
        }
    EXPECT_GT(lit, 25) << "lamp pools and lit windows";
}

}  // namespace
