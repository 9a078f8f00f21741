/*
 * Checks how raw desktop input and window sizes become what the game uses. FingerIds maps
 * arbitrary touch ids to small reusable ones and holds state between calls, so its test is one
 * ordered story. The geometry functions are checked by plain input and output: mouse and finger
 * positions turn into drawable pixels counted from the bottom left, and a wanted window size is
 * fitted to the usable display.
 */
#include <gtest/gtest.h>

#include "app/DesktopGeometry.h"
#include "app/FingerIds.h"

namespace app {
namespace {

TEST(FingerIds, GiveTheLowestFreeIdAndReuseItAfterLifting) {
    FingerIds ids;
    EXPECT_EQ(ids.Down(9001), 0);
    EXPECT_EQ(ids.Down(-5), 1);
    EXPECT_EQ(ids.Down(9001), 0) << "a repeated down keeps its id";
    EXPECT_EQ(ids.Find(-5), 1);
    EXPECT_EQ(ids.Up(9001), 0);
    EXPECT_EQ(ids.Find(9001), std::nullopt);
    EXPECT_EQ(ids.Down(42), 0) << "the lifted finger's id is free again";
    // Id 0 went to finger 42 and finger -5 still has 1, so 2 is the lowest one left.
    EXPECT_EQ(ids.Down(43), 2) << "1 is still held";
    EXPECT_EQ(ids.Up(777), std::nullopt) << "a finger never seen going down";
    ids.Clear();
    EXPECT_EQ(ids.Find(-5), std::nullopt);
    EXPECT_EQ(ids.Down(43), 0);
}

struct PointerCase {
    float x, y;
    Size window, drawable;
    engine::Vector2 expected;
};

class MousePosition : public testing::TestWithParam<PointerCase> {};

TEST_P(MousePosition, BecomesDrawablePixelsFromTheBottomLeft) {
    const PointerCase& c = GetParam();
    engine::Vector2 p = WindowToScreen(c.x, c.y, c.window, c.drawable);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
}

// Window y runs down and screen y runs up: 900 in a 960 high window is 60 from the bottom. With
// twice the pixels per point, (100, 60) becomes (200, 120).
INSTANTIATE_TEST_SUITE_P(Windows, MousePosition,
                         testing::Values(PointerCase{0, 0, {540, 960}, {540, 960}, {0, 960}},
                                         PointerCase{540, 960, {540, 960}, {540, 960}, {540, 0}},
                                         PointerCase{100, 900, {540, 960}, {540, 960}, {100, 60}},
                                         // A high-density screen: two pixels a point.
                                         PointerCase{100, 900, {540, 960}, {1080, 1920}, {200, 120}}));

TEST(FingerPosition, BecomesDrawablePixelsFromTheBottomLeft) {
    engine::Vector2 corner = FingerToScreen(0, 0, {540, 960});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 960);
    // Finger positions are fractions of the window, from the top left: 0.25 * 1080 = 270 and (1 -
    // 0.75) * 1920 = 480.
    engine::Vector2 p = FingerToScreen(0.25f, 0.75f, {1080, 1920});
    EXPECT_FLOAT_EQ(p.x, 270);
    EXPECT_FLOAT_EQ(p.y, 480);
}

struct FitCase {
    Size wanted, usable, expected;
};

class WindowFit : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, KeepsTheSizeOrShrinksItWithItsShape) {
    EXPECT_EQ(FitToDisplay(GetParam().wanted, GetParam().usable), GetParam().expected);
}

// The tighter side sets the scale. A usable height of 736 gives 540 * 736 / 960 = 414 across; a
// usable width of 300 gives 960 * 300 / 540 = 533.3, cut to 533.
INSTANTIATE_TEST_SUITE_P(Displays, WindowFit,
                         testing::Values(FitCase{{540, 960}, {1920, 1080}, {540, 960}},
                                         FitCase{{540, 960}, {540, 960}, {540, 960}},
                                         FitCase{{540, 960}, {1280, 736}, {414, 736}},
                                         FitCase{{540, 960}, {300, 2000}, {300, 533}},
                                         // An unknown display leaves the size alone.
                                         FitCase{{540, 960}, {0, 0}, {540, 960}}));

}  // namespace
}  // namespace app
