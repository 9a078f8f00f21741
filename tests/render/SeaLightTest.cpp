// Which crest strips and glint cells the sea draws: every pixel that could show a crest or a
// glint must lie in what is drawn, or the light would stop short of the screen's edges.

#include <gtest/gtest.h>

#include <cmath>

#include "render/world/CameraMath.h"
#include "render/world/SeaRenderer.h"

namespace render::world {
namespace {

using engine::Vector2;
using engine::Vector3;

struct CrestCase {
    const char* name;
    float scale;
    Vector2 offset;
    float aspect;
    float drift;  // in noise cells
};

class CrestRowsTest : public testing::TestWithParam<CrestCase> {};

// The shaders' rule: a pixel at (x, y) of the set's wave space, with its row bent by up to
// 0.42 and its line wobbling by up to 0.25 rows, lies on the line of level floor(y + bend +
// wobble), and its strokes come from noise cell floor(x * 0.45 + drift).
TEST_P(CrestRowsTest, EveryPixelOfTheScreenLiesInADrawnLevelAndCell) {
    const CrestCase& c = GetParam();
    CrestRows rows = CrestRowsOnScreen(c.scale, c.offset, c.aspect, c.drift);
    ASSERT_GT(rows.levels, 0);
    ASSERT_GT(rows.cells, 0);
    const int steps = 64;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            float x = c.offset.x + c.scale * 9 * c.aspect * static_cast<float>(i) / steps;
            float y = c.offset.y + c.scale * 16 * static_cast<float>(j) / steps;
            int cell = static_cast<int>(std::floor(x * 0.45f + c.drift));
            EXPECT_GE(cell, rows.firstCell) << x;
            EXPECT_LT(cell, rows.firstCell + rows.cells) << x;
            for (float shift : {-0.67f, 0.67f}) {
                int level = static_cast<int>(std::floor(y + shift));
                EXPECT_GE(level, rows.firstLevel) << y << " " << shift;
                EXPECT_LT(level, rows.firstLevel + rows.levels) << y << " " << shift;
            }
        }
}

TEST_P(CrestRowsTest, DrawsNoMoreThanAFewRowsAndCellsPastTheScreen) {
    const CrestCase& c = GetParam();
    CrestRows rows = CrestRowsOnScreen(c.scale, c.offset, c.aspect, c.drift);
    EXPECT_LE(rows.levels, std::ceil(16 * c.scale) + 3);
    EXPECT_LE(rows.cells, std::ceil(9 * c.aspect * c.scale * 0.45f) + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CrestRowsTest,
    testing::Values(CrestCase{"BoldPortrait", 1.0f, {0, 0}, 9.f / 16.f, 0},
                    CrestCase{"FinePortraitDrifted", 1.9f, {4.1f, 0.5f}, 9.f / 16.f, -63.7f},
                    CrestCase{"BoldLandscape", 1.0f, {0, 0}, 16.f / 9.f, 31.99f},
                    CrestCase{"FineSquare", 1.9f, {4.1f, 0.5f}, 1.f, 12.5f},
                    CrestCase{"BoldAlmostARowUp", 1.0f, {0.3f, 0.99f}, 9.f / 16.f, 0.99f}),
    [](const testing::TestParamInfo<CrestCase>& info) { return info.param.name; });

struct GlintCase {
    const char* name;
    Vector3 target;  // what the game's view looks at
    float size;      // half the view's height
    float time;
};

class GlintCellsTest : public testing::TestWithParam<GlintCase> {};

// The shaders' rule: a point (x, z) of the water shows the glint of cell floor(uv / (5, 13)),
// uv = (up, across + 3 sin(up * 0.04) + time * 0.6) along the screen's axes on the water.
void ExpectCellsCoverTheScreen(Vector3 target, float size, float time) {
    CameraView view = GameCameraView(target, size, 9.f / 16.f);
    auto patch = ScreenOnPlane(view.projection * view.view, -1.5f);
    ASSERT_TRUE(patch);
    GlintCells cells = GlintCellsOver(*patch, time, 1 << 20);
    const int steps = 48;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            float s = static_cast<float>(i) / steps, t = static_cast<float>(j) / steps;
            Vector3 bottom = (*patch)[0] + ((*patch)[1] - (*patch)[0]) * s;
            Vector3 top = (*patch)[2] + ((*patch)[3] - (*patch)[2]) * s;
            Vector3 p = bottom + (top - bottom) * t;
            float up = 0.7071f * p.x - 0.7071f * p.z;
            float across = -0.7071f * p.x - 0.7071f * p.z + 3 * std::sin(up * 0.04f) + time * 0.6f;
            int x = static_cast<int>(std::floor(up / 5)), y = static_cast<int>(std::floor(across / 13));
            ASSERT_TRUE(x >= cells.x && x < cells.x + cells.across && y >= cells.y &&
                        y < cells.y + cells.rows)
                << "cell " << x << ", " << y << " at (" << p.x << ", " << p.z << ") time " << time;
        }
}

TEST_P(GlintCellsTest, EveryPointOfTheWaterOnScreenLiesInADrawnCell) {
    ExpectCellsCoverTheScreen(GetParam().target, GetParam().size, GetParam().time);
}

// Views all over the map and the clock's cycle, where the rows' sway and drift and the cells'
// rounding fall every which way.
TEST(GlintCells, CoverTheScreenWhereverTheViewAndWhateverTheTime) {
    for (int k = 0; k < 40; ++k)
        ExpectCellsCoverTheScreen({-300 + 37.3f * k, 0, 150 - 23.1f * k}, 20 + 1.7f * k, 14.9f * k);
}

INSTANTIATE_TEST_SUITE_P(Views, GlintCellsTest,
                         testing::Values(GlintCase{"HomeIsland", {0, 0, 0}, 30, 0},
                                         GlintCase{"FarAwayLate", {-420, 0, 310}, 45, 599.9f},
                                         GlintCase{"CloseUp", {12, 0, -7}, 8, 250}),
                         [](const testing::TestParamInfo<GlintCase>& info) { return info.param.name; });

TEST(GlintCells, AHugeViewIsCappedAtTheMostCellsAllowed) {
    float e = 1e5f;
    std::array<Vector3, 4> patch{Vector3{-e, 0, -e}, Vector3{e, 0, -e}, Vector3{-e, 0, e}, Vector3{e, 0, e}};
    GlintCells cells = GlintCellsOver(patch, 0, 4096);
    EXPECT_GE(cells.across, 1);
    EXPECT_GE(cells.rows, 1);
    EXPECT_LE(cells.across * cells.rows, 4096);
}

}  // namespace
}  // namespace render::world
