// What the world pass draws and in which order, worked out on the CPU.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/world/CameraMath.h"
#include "render/world/DrawList.h"

namespace render::world {
namespace {

using engine::Bounds;
using engine::Color;
using engine::Vector3;

// Checks the decisions taken before anything is drawn: how a box meets the water, whether it is
// outside the view, how far its shadow reaches, which lamps light it and in what order items go.
// Each test hands plain values to one of these functions and compares the result, so no graphics
// context is needed. The tests share only this water height and a few small builders.
constexpr float kSea = -1.5f;

struct ContactCase {
    const char* what;
    float bottom, top;
    WaterContact expected;
};

class WaterContactTest : public testing::TestWithParam<ContactCase> {};

TEST_P(WaterContactTest, FollowsTheReachOfFoamAndTheDeep) {
    const ContactCase& c = GetParam();
    // Only the vertical extent matters to these cases; the footprint stays the same.
    Bounds box{{0, c.bottom, 0}, {1, c.top, 1}};
    EXPECT_EQ(ContactWithWater(box, kSea), c.expected) << c.what;
}

// A bottom above the foam's reach is dry, a top below the deepest level is sunk, and everything
// between is shore, even a rock wholly under water. Both limits are probed 0.01 to either side, so
// the cases follow the constants if those change.
INSTANTIATE_TEST_SUITE_P(
    Boxes, WaterContactTest,
    testing::Values(
        ContactCase{"a tree on the grass", 0, 5, WaterContact::Dry},
        ContactCase{"just over the highest foam", kSea + kFoamReach + 0.01f, 2, WaterContact::Dry},
        ContactCase{"its foot in the highest foam", kSea + kFoamReach - 0.01f, 2, WaterContact::Shore},
        ContactCase{"an island through the water line", -9, 0.5f, WaterContact::Shore},
        ContactCase{"a rock under the surface", -4, -2, WaterContact::Shore},
        ContactCase{"a top just above the deep", -20, kSea - kDeepest + 0.01f, WaterContact::Shore},
        ContactCase{"an island still deep under", -20, kSea - kDeepest - 0.01f, WaterContact::Sunk}));

// The game's view of the origin on an upright phone.
engine::Matrix4x4 GameViewProjection() {
    // 30 is half the view's height, so half its width is 30 * 9 / 16 = 16.875.
    CameraView view = GameCameraView({0, 0, 0}, 30, 9.f / 16.f);
    return view.projection * view.view;
}

Bounds BoxAt(Vector3 centre, float half = 1) {
    return {centre - Vector3{half, half, half}, centre + Vector3{half, half, half}};
}

TEST(ViewCulling, KeepsWhatTheViewSeesAndDropsWhatLiesPastAnySide) {
    engine::Matrix4x4 vp = GameViewProjection();
    EXPECT_FALSE(OutsideView(vp, BoxAt({0, 0, 0}))) << "the middle of the view";
    // All corners of this box lie outside the view, so testing corners one by one for being inside
    // would wrongly drop it.
    EXPECT_FALSE(OutsideView(vp, BoxAt({0, 0, 0}, 500))) << "a box around the whole view";
    // The camera's right is about (-0.7, 0, -0.7) in the world (yaw -225); half the view is
    // about 17 units wide.
    Vector3 right{-0.7071f, 0, -0.7071f};
    // Along this diagonal the box reaches about 1.41 to each side of its centre: from 15.1 to 17.9
    // here, across the edge at 16.875. At 20 it begins at 18.6 and is wholly past.
    EXPECT_FALSE(OutsideView(vp, BoxAt(right * 16.5f))) << "straddling the right edge";
    EXPECT_TRUE(OutsideView(vp, BoxAt(right * 20))) << "past the right edge";
    EXPECT_TRUE(OutsideView(vp, BoxAt(right * -20))) << "past the left edge";
    Vector3 forward = engine::Quaternion::Euler(kGameCameraEuler) * Vector3::forward();
    EXPECT_TRUE(OutsideView(vp, BoxAt(forward * -450))) << "behind the camera";
    EXPECT_TRUE(OutsideView(vp, BoxAt(forward * 450))) << "past the far plane";
}

TEST(ShadowReach, GrowsTheBoxAlongTheLightDownToThePlane) {
    Bounds tree{{-1, 0, -1}, {1, 4, 1}};
    Vector3 travel = Vector3{1, -1, 0}.Normalized();
    Bounds reach = ShadowBounds(tree, travel, 0);
    // The top, 4 over the plane, lands 4 along x.
    EXPECT_NEAR(reach.max.x, 5, 1e-4f);
    // The light travels towards +x with no part along z, so the other sides stay the caster's own.
    // The top stays at 4 because the reach holds the caster as well as its shadow.
    EXPECT_NEAR(reach.min.x, -1, 1e-4f);
    EXPECT_NEAR(reach.min.y, 0, 1e-4f);
    EXPECT_NEAR(reach.max.y, 4, 1e-4f);
    EXPECT_NEAR(reach.max.z, 1, 1e-4f);
}

Lamp LampAt(Vector3 at, float intensity, float range = 10) {
    return {at, Color(intensity, intensity, intensity), range, intensity};
}

TEST(LampChoice, TakesTheLampsThatReachStrongestFirstUpToTheRoomThereIs) {
    // The weakest lamp is the nearest and must still come last, so distance alone does not decide
    // the order.
    std::vector<Lamp> lamps = {LampAt({0, 0, 0}, 1), LampAt({3, 0, 0}, 9), LampAt({50, 0, 0}, 9),
                               LampAt({0, 0, 4}, 5)};
    std::array<const Lamp*, 8> out{};
    int n = ChooseLamps(lamps, {0, 0, 0}, 1, out);
    ASSERT_EQ(n, 3) << "the lamp 50 away does not reach";
    EXPECT_EQ(out[0], &lamps[1]);
    EXPECT_EQ(out[1], &lamps[3]);
    EXPECT_EQ(out[2], &lamps[0]);

    // The size of the output is the limit: three lamps reach, and the weakest is left out.
    std::array<const Lamp*, 2> two{};
    EXPECT_EQ(ChooseLamps(lamps, {0, 0, 0}, 1, two), 2);
    EXPECT_EQ(two[0], &lamps[1]);
    EXPECT_EQ(two[1], &lamps[3]);
    EXPECT_EQ(ChooseLamps({}, {0, 0, 0}, 1, out), 0);
}

TEST(LampChoice, AStreetOfManyLampsStillGivesTheStrongest) {
    std::vector<Lamp> lamps;
    // Strengths run from 1.00 to 1.49, each twice. The strongest lamp is added last, so keeping
    // the first eight found would miss it.
    for (int i = 0; i < 100; ++i) lamps.push_back(LampAt({0, 0, 0}, 1 + static_cast<float>(i % 50) * 0.01f));
    lamps.push_back(LampAt({0, 0, 0}, 8));
    // The results point into the vector, so it must not grow after the choice.
    std::array<const Lamp*, 8> out{};
    ASSERT_EQ(ChooseLamps(lamps, {0, 0, 0}, 1, out), 8);
    EXPECT_EQ(out[0], &lamps.back());
    EXPECT_FLOAT_EQ(out[1]->intensity, 1.49f);
}

TEST(DrawOrder, OpaqueFrontToBackTranslucentBackToFront) {
    std::vector<DrawItem> items(3);
    items[0].depth = 5;
    items[1].depth = 1;
    items[2].depth = 3;
    // Nearest first lets the depth test reject hidden opaque pixels; translucent surfaces must
    // blend over what is already drawn behind them.
    SortFrontToBack(items);
    EXPECT_EQ(items[0].depth, 1);
    EXPECT_EQ(items[2].depth, 5);
    SortBackToFront(items);
    EXPECT_EQ(items[0].depth, 5);
    EXPECT_EQ(items[2].depth, 1);
}

}  // namespace
}  // namespace render::world
