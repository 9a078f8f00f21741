// The UI's picture atlas, painted from what the content registered with the sprite registry.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteRegistry.h"
#include "render/ui/Icons.h"

namespace render::ui {
namespace {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;

// Registers painters by name, has them painted into one atlas and reads single pixels back through
// the cell each name was given. The registry is static and outlives a test, so the fixture empties
// it before and after, and a test registers its pictures before it calls PaintIcons. The later
// tests need no registry: they halve plain images and compare two ways of painting the same
// shapes.
class PictureAtlas : public testing::Test {
protected:
    PictureAtlas() { engine::SpriteRegistry::Clear(); }
    ~PictureAtlas() override { engine::SpriteRegistry::Clear(); }

    static void Solid(const char* name, Color color) {
        // The distance is -1 at every point, so the whole cell counts as inside the shape and its
        // middle pixel has the plain colour, away from any soft edge.
        engine::SpriteRegistry::Register(
            name, [color](SpritePainter& p) { p.Fill([](Vector2) { return -1.f; }, color); });
    }
    // The premultiplied pixel at the middle of a cell.
    static const std::uint8_t* Middle(const IconAtlasImage& atlas, const engine::Rect& cell) {
        // Cells are given as fractions of the atlas, so they are scaled by its size in pixels: a
        // cell from 0.5 with width 0.25 in an atlas 64 wide has its middle at 0.625, pixel 40. The
        // pointer returned leads into atlas.rgba and is good only while that vector is neither
        // changed nor destroyed.
        int x = static_cast<int>((cell.x + cell.width / 2) * static_cast<float>(atlas.width));
        int y = static_cast<int>((cell.y + cell.height / 2) * static_cast<float>(atlas.height));
        return &atlas.rgba[(static_cast<size_t>(y) * static_cast<size_t>(atlas.width) +
                            static_cast<size_t>(x)) *
                           4];
    }
};

TEST_F(PictureAtlas, HoldsEachRegisteredPictureInItsOwnCell) {
    Solid("Red", Color(1, 0, 0));
    Solid("Green", Color(0, 1, 0));
    Solid("Blue", Color(0, 0, 1, 0.5f));
    IconAtlasImage atlas = PaintIcons(16);
    ASSERT_EQ(atlas.uv.size(), 3u);
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"Red", "Green", "Blue"}));
    const std::uint8_t* red = Middle(atlas, atlas.uv.at("Red"));
    const std::uint8_t* green = Middle(atlas, atlas.uv.at("Green"));
    const std::uint8_t* blue = Middle(atlas, atlas.uv.at("Blue"));
    EXPECT_EQ((std::vector<int>{red[0], red[1], red[2], red[3]}), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<int>{green[0], green[1], green[2], green[3]}), (std::vector<int>{0, 255, 0, 255}));
    // Half of 255 is 127.5, stored as 128. The blue is multiplied by the alpha as well, so both
    // bytes are 128, where a plain colour would give 255 and 128.
    EXPECT_EQ((std::vector<int>{blue[0], blue[1], blue[2], blue[3]}), (std::vector<int>{0, 0, 128, 128}))
        << "premultiplied";
}

TEST_F(PictureAtlas, ANameRegisteredAgainKeepsItsPlaceAndTakesTheNewPicture) {
    Solid("A", Color(1, 0, 0));
    Solid("B", Color(0, 1, 0));
    Solid("A", Color(0, 0, 1));
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"A", "B"}));
    IconAtlasImage atlas = PaintIcons(8);
    // Byte 2 is blue. It would be 0 if the first, red picture were still the one painted.
    EXPECT_EQ(Middle(atlas, atlas.uv.at("A"))[2], 255);
    EXPECT_TRUE(engine::SpriteRegistry::Has("B"));
    EXPECT_FALSE(engine::SpriteRegistry::Has("C"));
}

TEST_F(PictureAtlas, WithNothingRegisteredIsOneEmptyCell) {
    IconAtlasImage atlas = PaintIcons(8);
    EXPECT_TRUE(atlas.uv.empty());
    // The image keeps one cell's height with no pictures at all, so it never has a size of zero.
    // The width is left open, and the byte count is held to it at four bytes a pixel.
    EXPECT_EQ(atlas.height, 8);
    EXPECT_EQ(atlas.rgba.size(), static_cast<size_t>(atlas.width) * 8 * 4);
}

// One image and what it should halve to, both as rows of four bytes a pixel. The text in what
// becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct HalfCase {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> rgba;
    int halfWidth, halfHeight;
    std::vector<std::uint8_t> expected;
};

class HalfSizeTest : public testing::TestWithParam<HalfCase> {};

TEST_P(HalfSizeTest, EachPixelIsTheMeanOfWhatItCovers) {
    const HalfCase& c = GetParam();
    IconAtlasImage image;
    image.width = c.width, image.height = c.height, image.rgba = c.rgba;
    IconAtlasImage half = HalfSize(image);
    EXPECT_EQ(half.width, c.halfWidth);
    EXPECT_EQ(half.height, c.halfHeight);
    EXPECT_EQ(half.rgba, c.expected);
}

// Means are rounded to the nearest byte. In the square the red is (0 + 255 + 100 + 0) / 4 = 88.75,
// so 89, and the alpha 455 / 4 = 113.75, so 114. With one row, two pixels are averaged: 255 / 2 =
// 127.5 gives 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, HalfSizeTest,
    testing::Values(HalfCase{"square",
                             2,
                             2,
                             {0, 0, 0, 0, 255, 255, 255, 255, 100, 0, 0, 100, 0, 100, 0, 100},
                             1,
                             1,
                             {89, 89, 64, 114}},
                    HalfCase{"one_pixel_high",
                             4,
                             1,
                             {10, 0, 0, 10, 30, 0, 0, 30, 0, 0, 0, 0, 0, 0, 255, 255},
                             2,
                             1,
                             {20, 0, 0, 20, 0, 0, 128, 128}},
                    HalfCase{"odd_width_drops_the_last_column",
                             3,
                             2,
                             {4, 4, 4, 4, 8, 8, 8, 8, 255, 255, 255, 255,
                              4, 4, 4, 4, 8, 8, 8, 8, 255, 255, 255, 255},
                             1,
                             1,
                             {6, 6, 6, 6}},
                    HalfCase{"one_pixel_stays_one", 1, 1, {7, 7, 7, 7}, 1, 1, {7, 7, 7, 7}}),
    [](const testing::TestParamInfo<HalfCase>& info) { return std::string(info.param.what); });

TEST(HalfSize, AGameAtlasHalvesDownToOnePixel) {
    IconAtlasImage image;
    image.width = 48, image.height = 18;
    image.rgba.assign(48 * 18 * 4, 200);
    std::vector<std::pair<int, int>> sizes;
    // Ends only because a side of 1 stays 1 while the other goes on shrinking: a side that fell to
    // 0 would leave an image with no pixels.
    while (image.width > 1 || image.height > 1) {
        image = HalfSize(image);
        sizes.emplace_back(image.width, image.height);
        EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width * image.height * 4));
        EXPECT_EQ(image.rgba.front(), 200) << "a flat image stays flat";
    }
    // Odd sides round down: 9 becomes 4 and 3 becomes 1.
    std::vector<std::pair<int, int>> expected{{24, 9}, {12, 4}, {6, 2}, {3, 1}, {1, 1}};
    EXPECT_EQ(sizes, expected);
}

// Shapes that stress the painter's blocks: tiny, thin, touching a block's corner, filling the
// picture, at a size that leaves part blocks along two edges.
TEST(SpritePainter, PaintsNearTheShapesExactlyAsEveryPixelWorkedOut) {
    using namespace engine::sdf;
    // Both painters run this same list, so a differing byte can come only from how they choose the
    // pixels to work out. Later shapes are laid over earlier ones, some of them see-through.
    auto paint = [](SpritePainter& p) {
        p.Fill([](Vector2 q) { return Circle(q, {0.5f, 0.5f}, 0.45f); }, Color(1, 0.8f, 0.1f));
        p.FillOutlined(
            [](Vector2 q) {
                return Box(q, {0.3f, 0.6f}, {0.1f, 0.2f}, 0.03f);
            },
            Color(0, 0, 1), Color(0, 0, 0), 0.02f);
        p.Fill(
            [](Vector2 q) {
                return Capsule(q, {0.1f, 0.1f}, {0.9f, 0.2f}, 0.004f);
            },
            Color(1, 1, 1, 0.7f));
        // 0.006 across is about 0.37 of a pixel at size 61 and 1.15 at 192, easy to miss for a
        // painter that passes over whole blocks.
        p.Fill([](Vector2 q) { return Circle(q, {0.121f, 0.121f}, 0.003f); }, Color(1, 0, 0));
        p.Fill(
            [](Vector2 q) {
                // The outer circle reaches far past the picture's corners, so everything but the
                // disc in the middle is filled.
                return Cut(Circle(q, {0.5f, 0.5f}, 2), Circle(q, {0.5f, 0.5f}, 0.3f));
            },
            Color(0, 1, 0, 0.3f));
        p.Fill(
            [](Vector2 q) {
                // The wedge's term is not a true distance: it changes by up to 1.49 (the root of 1
                // + 1.21) for a step of 1, so it overstates how far away the edge is.
                return Intersect(std::abs(q.y - 0.5f) - (q.x - 0.5f) * 1.1f, Circle(q, {0.6f, 0.5f}, 0.3f));
            },
            Color(0.5f, 0, 0.5f));
    };
    for (int size : {61, 192}) {
        SpritePainter near(size), every(size, SpritePainter::Coverage::EveryPixel);
        paint(near);
        paint(every);
        EXPECT_EQ(near.Rgba(), every.Rgba()) << size;
    }
}

}  // namespace
}  // namespace render::ui
