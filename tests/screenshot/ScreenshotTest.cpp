// The real game in a real window (ctest runs this under xvfb-run): the frame it shows, read
// back from the PNG it writes.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>
#include <set>

#include "app/DesktopApp.h"
#include "app/RunGame.h"

namespace {

using testing_support::FreshTempFolder;
using testing_support::RunGame;

struct Png {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const {
        return pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
    }
};

Png LoadPng(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    png.pixels.reset(stbi_load(file.c_str(), &png.width, &png.height, &channels, 3));
    return png;
}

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

// The mean of r + g + b over the rows [from, to).
double Brightness(const Png& png, int from, int to) {
    double sum = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < png.width; ++x) sum += png.At(x, y)[0] + png.At(x, y)[1] + png.At(x, y)[2];
    return sum / (static_cast<double>(to - from) * png.width);
}

bool BlueDominant(const unsigned char* rgb) {
    return rgb[2] > rgb[0] && rgb[2] > rgb[1];
}

TEST(Screenshot, ShowsTheSeaAtTheWindowSize) {
    Png png = Screenshot("sea", 5, 360, 640);
    ASSERT_NE(png.pixels, nullptr);
    EXPECT_EQ(png.width, 360);
    EXPECT_EQ(png.height, 640);

    long blue = 0;
    std::set<int> levels;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const unsigned char* p = png.At(x, y);
            blue += BlueDominant(p);
            levels.insert(p[0] + p[1] + p[2]);
        }
    long all = static_cast<long>(png.width) * png.height;
    EXPECT_GT(blue, all * 9 / 10) << "the frame is mostly sea";
    // A flat fill would give one brightness; the gradient and the crests give many.
    EXPECT_GT(levels.size(), 40u);
    // The far water (top) is lighter than the near water (bottom).
    int band = png.height / 8;
    EXPECT_GT(Brightness(png, 0, band), Brightness(png, png.height - band, png.height) + 10);
}

TEST(Screenshot, TheWavesMoveWithTheGameClock) {
    Png early = Screenshot("early", 2, 180, 320);
    Png late = Screenshot("late", 120, 180, 320);
    ASSERT_NE(early.pixels, nullptr);
    ASSERT_NE(late.pixels, nullptr);
    ASSERT_EQ(early.width * early.height, late.width * late.height);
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
