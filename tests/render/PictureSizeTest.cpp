// The size the UI's pictures are painted at for a screen: as large as the canvases show them
// there, and no larger than on the screen they are laid out for.

#include <gtest/gtest.h>

#include "render/ui/UiRenderer.h"

namespace render::ui {
namespace {

TEST(PictureSize, FollowsTheCanvasScaleInWholeBlocksUpToTheLayoutScreen) {
    struct Case {
        int width, height, cellSize;
    } cases[] = {
        {1080, 1920, 192},  // the screen the canvases are laid out for
        {720, 1280, 128},   // two thirds, exactly: no block added for the float's last digit
        {540, 960, 96},    {360, 640, 64},
        {1280, 720, 80},    // landscape: the height limits the canvas (0.375 of 192 is 72)
        {750, 1334, 144},   // 0.694 of 192 is 133.3, up to the next whole block
        {2160, 3840, 192},  // a larger screen keeps the laid-out size
        {100, 100, 32},     // never smaller than two blocks
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiRenderer::PictureSizeFor(c.width, c.height), c.cellSize) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace render::ui
