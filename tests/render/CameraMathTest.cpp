// The inverse of a view and projection, and where the screen's corners meet the water.

#include <gtest/gtest.h>

#include "render/world/CameraMath.h"

namespace render::world {
namespace {

using engine::Matrix4x4;
using engine::Vector3;

void ExpectIdentity(const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(m(row, col), row == col ? 1.f : 0.f, 1e-4f) << row << col;
}

TEST(Inverse, UndoesTheGameViewAndAnAffinePlacement) {
    CameraView view = GameCameraView({10, 0, -5}, 30, 9.f / 16.f);
    Matrix4x4 vp = view.projection * view.view;
    auto inverse = Inverse(vp);
    ASSERT_TRUE(inverse);
    ExpectIdentity(*inverse * vp);
    Matrix4x4 placement = Matrix4x4::TRS({3, -2, 7}, engine::Quaternion::Euler({10, 70, -30}), {2, 0.5f, 3});
    auto undo = Inverse(placement);
    ASSERT_TRUE(undo);
    ExpectIdentity(placement * *undo);
}

TEST(Inverse, ASingularMatrixHasNone) {
    EXPECT_FALSE(Inverse(Matrix4x4::Scale({1, 0, 1})));
}

// Where a world point lands on the screen, in normalised device coordinates.
Vector3 Project(const Matrix4x4& vp, Vector3 p) {
    const float* m = vp.m;
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return Vector3{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]} /
           w;
}

TEST(ScreenOnPlane, TheCornersLieOnTheWaterAndAtTheScreensCorners) {
    CameraView view = GameCameraView({0, 0, 0}, 40, 9.f / 16.f);
    Matrix4x4 vp = view.projection * view.view;
    auto corners = ScreenOnPlane(vp, -1.5f);
    ASSERT_TRUE(corners);
    const float expected[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vector3 c = (*corners)[static_cast<size_t>(i)];
        EXPECT_NEAR(c.y, -1.5f, 1e-3f);
        Vector3 ndc = Project(vp, c);
        EXPECT_NEAR(ndc.x, expected[i][0], 1e-3f) << i;
        EXPECT_NEAR(ndc.y, expected[i][1], 1e-3f) << i;
    }
}

TEST(ScreenOnPlane, AViewAlongTheHorizonMissesTheWater) {
    // Looking straight ahead, level: the lines of sight never come down to the water.
    Matrix4x4 view = ViewMatrix({0, 10, 0}, engine::Quaternion::Euler({0, 0, 0}));
    Matrix4x4 projection = Orthographic(20, 1, 1, 100);
    EXPECT_FALSE(ScreenOnPlane(projection * view, 0));
}

}  // namespace
}  // namespace render::world
