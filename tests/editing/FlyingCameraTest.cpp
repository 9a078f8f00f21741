/*
 * Drives a FlyingCamera through its axes fields and checks the turn and the movement after single
 * frames. Each test makes a camera with a known rotation, sets speeds and axes, runs a frame and
 * reads the pose back. The expected numbers rest on a step of 1/60 second, so a speed of 60 means
 * one unit per frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/FlyingCamera.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"

using engine::Vector3;

namespace {

class FlyingCameraTest : public EngineTest {
protected:
    // The rotation is set before the component is added, because the camera takes its starting
    // pitch and yaw from the transform; a test reads both without running a frame first.
    FlyingCamera* Make(Vector3 euler) {
        engine::GameObject* o = engine::GameObject::Create("Dev Camera");
        o->transform()->SetEulerAngles(euler);
        return o->AddComponent<FlyingCamera>();
    }
};

TEST_F(FlyingCameraTest, StartsFromItsOwnPitchAndYaw) {
    FlyingCamera* down = Make({30, 60, 0});
    EXPECT_NEAR(down->pitch, 30, 1e-3f);
    EXPECT_NEAR(down->yaw, 60, 1e-3f);
    FlyingCamera* up = Make({-10, 0, 0});
    EXPECT_NEAR(up->pitch, -10, 1e-3f) << "looking up is a negative pitch, not 350";
    Frames(1);
    // The transform reports angles from 0 to 360, so a pitch of -10 reads back as 350 here while
    // the pitch field keeps its sign.
    EXPECT_NEAR(up->transform()->eulerAngles().x, 350, 1e-3f) << "left as it was without input";
}

TEST_F(FlyingCameraTest, MouseAxesTurnItAndThePitchStopsAtStraightDown) {
    FlyingCamera* camera = Make({0, 0, 0});
    camera->lookSpeed = 60;
    camera->axes.mouseX = 2;
    camera->axes.mouseY = -3;  // the mouse moving down tilts the view down
    Frames(1);
    // Speed 60 over 1/60 second is a factor of 1, so the axes come through as degrees: mouseY -3
    // becomes pitch +3 and mouseX 2 becomes yaw 2.
    EXPECT_NEAR(camera->pitch, 3, 1e-3f);
    EXPECT_NEAR(camera->yaw, 2, 1e-3f);
    EXPECT_NEAR(camera->transform()->eulerAngles().x, 3, 1e-3f);
    EXPECT_NEAR(camera->transform()->eulerAngles().y, 2, 1e-3f);
    // Unclamped, this would add 1000 degrees to the pitch of 3.
    camera->axes.mouseY = -1000;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->pitch, 90);
}

struct FlyCase {
    const char* name;
    FlyingCamera::Axes axes;
    Vector3 moved;
};

class FlyingCameraMoves : public FlyingCameraTest, public testing::WithParamInterface<FlyCase> {};

TEST_P(FlyingCameraMoves, AlongItsOwnAxesAtMovementSpeed) {
    // Yaw 90: forward is +x, right is -z.
    FlyingCamera* camera = Make({0, 90, 0});
    camera->transform()->SetPosition({10, 10, 10});
    camera->movementSpeed = 120;  // two units a frame
    camera->axes = GetParam().axes;
    Frames(1);
    // With no pitch, the camera's own up and the world's up are the same, so these cases do not
    // tell the two apart.
    Vector3 d = camera->transform()->position() - Vector3{10, 10, 10};
    EXPECT_NEAR(d.x, GetParam().moved.x, 1e-3f);
    EXPECT_NEAR(d.y, GetParam().moved.y, 1e-3f);
    EXPECT_NEAR(d.z, GetParam().moved.z, 1e-3f);
}

// Each axis moves at full speed and a diagonal is not normalised: forward, right and up together
// give 2 units on each axis. The names become part of the test names, so they must be unique and
// hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Axes, FlyingCameraMoves,
    testing::Values(FlyCase{"Forward", {.vertical = 1}, {2, 0, 0}},
                    FlyCase{"Back", {.vertical = -0.5f}, {-1, 0, 0}},
                    FlyCase{"Right", {.horizontal = 1}, {0, 0, -2}},
                    FlyCase{"Up", {.space = true}, {0, 2, 0}},
                    FlyCase{"Down", {.leftShift = true}, {0, -2, 0}},
                    FlyCase{"UpAndDownCancel", {.space = true, .leftShift = true}, {0, 0, 0}},
                    FlyCase{"ForwardRightUp", {.horizontal = 1, .vertical = 1, .space = true}, {2, 2, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
