// Panning the target camera, and the view gliding after it.

#include <gtest/gtest.h>

#include <cmath>

#include "ControllerFixture.h"

using engine::Vector2;
using engine::Vector3;
using Mode = Controller::CameraMode;

namespace {

class PanTest : public EitherPointer {};

// The grabbed point is the one the target camera gives for the screen point at depth 0 (on
// the camera's own plane); its x and z stay under the pointer.
TEST_P(PanTest, TheGrabbedPointStaysUnderThePointer) {
    // Reads the camera where it stands now, so the same pixel gives another point after a pan. The
    // height is dropped because a pan holds only x and z under the pointer.
    auto grabbedAt = [this](Vector2 p) {
        Vector3 w = rig.targetCamera->ScreenToWorldPoint(Vector3{p.x, p.y, 0});
        return Vector3{w.x, 0, w.z};
    };
    const Vector2 from{400, 1200}, to{700, 800};
    Vector3 grabbed = grabbedAt(from), at = targetCamera()->position();
    Down(from);
    // The path overshoots the end point and comes back, so an error that adds up from move to move
    // would show.
    for (Vector2 p : {Vector2{450, 1100}, Vector2{800, 700}, Vector2{600, 900}, to}) {
        Move(p);
        ExpectNear(grabbedAt(p), grabbed, 0.01f, "during the drag");
    }
    Up(to);
    ExpectNear(grabbedAt(to), grabbed, 0.01f);
    EXPECT_GT(Vector3::Distance(targetCamera()->position(), at), 10) << "the camera did move";
}

TEST_P(PanTest, ASidewaysDragKeepsTheGroundUnderThePointer) {
    Vector3 ground = GroundUnder({300, 700});
    // Works for the ground only because the drag is level: the camera's right axis is horizontal,
    // so the grabbed point and the ground point shift by the same amount. A drag up or down the
    // screen would move them differently.
    Drag({300, 700}, {900, 700});
    ExpectNear(GroundUnder({900, 700}), ground, 0.01f);
}

TEST_P(PanTest, ThePanStopsAtTheBounds) {
    Vector3 at = targetCamera()->position();
    controller->min_X = at.x - 3;
    controller->max_X = at.x + 3;
    controller->min_Z = at.z - 3;
    controller->max_Z = at.z + 3;
    // 500 pixels sideways would carry the camera about 37 units along both x and z.
    Drag({300, 960}, {800, 960});
    Vector3 now = targetCamera()->position();
    // Either bound will do, since the direction of the pan is not the point here; the equality is
    // exact because a clamped value is the bound itself.
    EXPECT_TRUE(now.x == controller->min_X || now.x == controller->max_X) << now.x;
    EXPECT_TRUE(now.z == controller->min_Z || now.z == controller->max_Z) << now.z;
}

INSTANTIATE_TEST_SUITE_P(Pointers, PanTest, testing::Values(PointerKind::Finger, PointerKind::Mouse),
                         PointerName);

// Play mode keeps the target camera at the main virtual camera's height; create and change
// mode leave its own.
struct HeightCase {
    Mode mode;
    bool mainHeight;
};

class PanHeight : public ControllerTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(PanHeight, FollowsTheModesRule) {
    // With a rate of 0 the main camera never moves, so the height that play mode copies is a fixed
    // one.
    controller->dampeing = 0;  // the view stays where it is
    controller->cameraMode = GetParam().mode;
    Vector3 at = targetCamera()->position();
    targetCamera()->SetPosition({at.x, 250, at.z});
    Drag({300, 960}, {700, 900});
    // Without a pan the target camera would simply keep its 250, and the create and change cases
    // would pass for the wrong reason.
    EXPECT_NE(targetCamera()->position().x, at.x) << "it panned";
    EXPECT_FLOAT_EQ(targetCamera()->position().y,
                    GetParam().mainHeight ? mainVirtualCamera()->position().y : 250);
}

INSTANTIATE_TEST_SUITE_P(Modes, PanHeight,
                         testing::Values(HeightCase{Mode::Play, true}, HeightCase{Mode::Create, false},
                                         HeightCase{Mode::Change, false}),
                         [](const auto& info) { return ModeName(info.param.mode); });

// --- The glide --------------------------------------------------------------------------------

TEST_F(ControllerTest, TheViewKeepsGlidingAfterTheFingerLifts) {
    controller->dampeing = 3;  // 3 x 1/60: a twentieth of the way a frame
    Drag({300, 960}, {800, 960});
    // The view already glides during the drag, so the gap is measured from here, after the lift,
    // when the goal no longer moves.
    Vector3 goal = targetCamera()->position();
    float gap = Vector3::Distance(mainVirtualCamera()->position(), goal);
    ASSERT_GT(gap, 10);
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        float now = Vector3::Distance(mainVirtualCamera()->position(), goal);
        // Each frame leaves 95% of the gap: 40 units would become 38, then 36.1.
        EXPECT_NEAR(now, gap * 0.95f, 1e-3f);
        gap = now;
    }
    // 0.95 to the power of 300 is about 2e-7, so a gap of some 50 units shrinks far below the
    // tolerance.
    Frames(300);
    ExpectNear(mainVirtualCamera()->position(), goal, 1e-3f);
    ExpectNear(targetCamera()->position(), goal, 0, "the target camera stays put");
}

TEST_F(ControllerTest, AGlideRateOfAFrameOrMoreSnaps) {
    // 120 x 1/60 is 2; unclamped, the view would land as far beyond the target camera as it had
    // been short of it.
    controller->dampeing = 120;  // twice a frame: clamped to a snap
    Down({300, 960});
    for (float x : {400.f, 500.f, 650.f}) {
        Move({x, 960});
        ExpectNear(mainVirtualCamera()->position(), targetCamera()->position(), 0);
    }
    Up({650, 960});
}

TEST_F(ControllerTest, ASwitchedOffControllerNeitherPansNorGlides) {
    controller->dampeing = 3;
    // Opens a gap of 40 units by hand, so that there is something to glide over while the
    // controller is off.
    Vector3 goal = mainVirtualCamera()->position() + Vector3{40, 0, 0};
    targetCamera()->SetPosition(goal);
    controller->SetEnabled(false);
    Vector3 view = mainVirtualCamera()->position();
    // The press and the lift both fall while the controller is off, so the frame after it comes
    // back has no drag to act on, only the glide.
    Drag({300, 960}, {800, 960});
    ExpectNear(targetCamera()->position(), goal, 0);
    ExpectNear(mainVirtualCamera()->position(), view, 0);
    controller->SetEnabled(true);
    // One frame closes a twentieth of the 40 units and leaves 38.
    Frames(1);
    EXPECT_LT(Vector3::Distance(mainVirtualCamera()->position(), goal), 40);
}

// --- Two fingers --------------------------------------------------------------------------------

class TwoFingers : public ControllerTest, public testing::WithParamInterface<Mode> {
protected:
    TwoFingers() {
        controller->cameraMode = GetParam();
        house = MakeBox("House", {0, 20, 0}, {40, 40, 40})
                    ->AddComponent<CountingTapTarget>(TapTarget::TapOrder::Villager);
        // Switched on in every mode, not just in watch mode, so that the same yaw check can serve
        // all four.
        rig.follow_Camera->gameObject->SetActive(true);
        yaw = rig.follow_Camera->transform()->eulerAngles().y;
        at = targetCamera()->position();
    }
    void ExpectNothingHappened() {
        ExpectNear(targetCamera()->position(), at, 0, "no pan");
        EXPECT_EQ(house->taps, 0);
        EXPECT_FLOAT_EQ(rig.follow_Camera->transform()->eulerAngles().y, yaw);
    }

    CountingTapTarget* house;
    float yaw;
    Vector3 at;
};

TEST_P(TwoFingers, DoNothing) {
    Vector2 center = ScreenOf({0, 20, 0});
    engine::Input::FingerDown(0, center);
    // Both fingers land within one frame, so the controller is never shown a lone press. The first
    // is on the tap target, where a tap let through would be counted.
    engine::Input::FingerDown(1, center + Vector2{200, 0});
    Frames(1);
    engine::Input::FingerMove(0, center + Vector2{-100, 50});
    engine::Input::FingerMove(1, center + Vector2{300, -50});
    Frames(1);
    engine::Input::FingerUp(0, center);
    engine::Input::FingerUp(1, center);
    Frames(2);
    ExpectNothingHappened();
}

TEST_P(TwoFingers, LeaveNothingForTheFingerThatStays) {
    // A pinch that ends with one finger lifted first: the other does not pan, turn or tap.
    Vector2 center = ScreenOf({0, 20, 0});
    engine::Input::FingerDown(0, center);
    // This frame shows the controller a single finger first, so a press has already begun when the
    // second one arrives and has to be given up.
    Frames(1);
    engine::Input::FingerDown(1, center + Vector2{200, 0});
    Frames(1);
    engine::Input::FingerMove(1, center + Vector2{300, 0});
    Frames(1);
    engine::Input::FingerUp(1, center + Vector2{300, 0});
    Frames(1);
    // A move of 150 pixels by the finger that stayed would pan in play mode or turn the view in
    // watch mode if the old press were still held.
    engine::Input::FingerMove(0, center + Vector2{-150, 0});
    Frames(1);
    // Back to where it was pressed, so that the lift looks as much like a tap on the target as it
    // can.
    engine::Input::FingerMove(0, center);
    Frames(1);
    engine::Input::FingerUp(0, center);
    Frames(1);
    ExpectNothingHappened();
}

INSTANTIATE_TEST_SUITE_P(Modes, TwoFingers,
                         testing::Values(Mode::Play, Mode::Create, Mode::Change, Mode::Watch),
                         [](const auto& info) { return ModeName(info.param); });

}  // namespace
