// Create mode's handle drag on its grid and watch mode's turning of the follow camera.

#include <gtest/gtest.h>

#include <tuple>

#include "ControllerFixture.h"
#include "editing/PlacementHandle.h"
#include "engine/PinchCamera.h"

using engine::Vector2;
using engine::Vector3;
using Mode = Controller::CameraMode;

namespace {

class GridHandle : public PlacementHandle {
public:
    float GridSize() const override { return grid; }
    float grid = 1;
};

// The target camera looks straight down from (0, 50, 0) on a 1024 x 1024 screen with a
// half-height of 32 units: screen x s shows world x = s / 16 - 32, exactly, so an exact half
// cell really is one.
struct SnapCase {
    float grid, cells, snappedCells;
};

class HandleSnap : public ControllerTest,
                   public testing::WithParamInterface<std::tuple<PointerKind, SnapCase>> {
protected:
    HandleSnap() {
        pointer = std::get<0>(GetParam());
        engine::Screen::SetSize(1024, 1024);
        rig.pinchCamera->zoom = 32;
        targetCamera()->SetPosition({0, 50, 0});
        targetCamera()->SetEulerAngles({90, 0, 0});
        controller->cameraMode = Mode::Create;
        engine::GameObject* o = engine::GameObject::Create("Handle");
        o->transform()->SetPosition({0, 3, 0});
        o->AddComponent<engine::BoxCollider>()->center = {0, 0.5f, 0};
        handle = o->AddComponent<GridHandle>();
        handle->grid = std::get<1>(GetParam()).grid;
        Frames(1);
    }
    static Vector2 ScreenOfX(float worldX) { return {(worldX + 32) * 16, 512}; }

    GridHandle* handle;
};

TEST_P(HandleSnap, PutsTheHandleOnTheNearestCellAtHeightZeroWithHalvesToEven) {
    const SnapCase& c = std::get<1>(GetParam());
    Vector3 camera = targetCamera()->position();
    Down(ScreenOfX(0));
    ASSERT_EQ(controller->target, handle);
    Move(ScreenOfX(c.cells * c.grid));
    Vector3 p = handle->transform()->position();
    EXPECT_FLOAT_EQ(p.x, c.snappedCells * c.grid);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.z, 0);
    Up(ScreenOfX(c.cells * c.grid));
    ExpectNear(targetCamera()->position(), camera, 0, "dragging a handle never pans");
    EXPECT_EQ(controller->target, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cells, HandleSnap,
                         testing::Combine(testing::Values(PointerKind::Finger, PointerKind::Mouse),
                                          testing::Values(SnapCase{2, 2.5f, 2}, SnapCase{2, 3.5f, 4},
                                                          SnapCase{2, -2.5f, -2}, SnapCase{2, -3.5f, -4},
                                                          SnapCase{2, 1.4f, 1}, SnapCase{4, 1.5f, 2},
                                                          SnapCase{4, 0.5f, 0})));

TEST_F(ControllerTest, GrabbingTheGroundPansAndLeavesTheHandle) {
    // A press beside the handle grabs the ground: the drag pans and the handle stays.
    controller->cameraMode = Mode::Create;
    engine::GameObject* o = MakeBox("Handle", {0, 5, 0}, {10, 10, 10});
    auto* handle = o->AddComponent<GridHandle>();
    Vector3 at = targetCamera()->position();
    Drag(ScreenOf({0, 5, 0}) + Vector2{0, 300}, ScreenOf({0, 5, 0}));
    ExpectNear(handle->transform()->position(), {0, 5, 0}, 0, "not grabbed");
    EXPECT_GT(Vector3::Distance(targetCamera()->position(), at), 10) << "panned";
}

// --- Change mode --------------------------------------------------------------------------------

class ChangeSelection : public ControllerTest {
protected:
    ChangeSelection() {
        controller->cameraMode = Mode::Change;
        first = MakeHouse("Woodcutter", {-40, 10, 40}, {20, 20, 20});
        second = MakeHouse("Quarry", {40, 10, -40}, {20, 20, 20});
    }
    Builder* first;
    Builder* second;
};

TEST_F(ChangeSelection, TheFirstHouseTappedStaysSelected) {
    Tap(ScreenOf({-40, 10, 40}));
    EXPECT_EQ(controller->selectBuilder, first);
    EXPECT_FALSE(Collected(first)) << "change mode selects, it does not collect";
    Tap(ScreenOf({40, 10, -40}));
    EXPECT_EQ(controller->selectBuilder, first);
}

TEST_F(ChangeSelection, HoldingTheSelectedHouseKeepsTheViewStill) {
    Tap(ScreenOf({-40, 10, 40}));
    Vector3 at = targetCamera()->position();
    Drag(ScreenOf({-40, 10, 40}), ScreenOf({-40, 10, 40}) + Vector2{300, 0});
    ExpectNear(targetCamera()->position(), at, 0);
    ExpectNear(first->transform()->position(), {-40, 10, 40}, 0, "a held house does not move");
    Drag(ScreenOf({40, 10, -40}), ScreenOf({40, 10, -40}) + Vector2{300, 0});
    EXPECT_GT(Vector3::Distance(targetCamera()->position(), at), 10) << "another house pans";
}

TEST_F(ChangeSelection, ADragFromNothingOnTheChangeLayersDoesNotPan) {
    const int houses = 8;
    controller->change_LayerMask = engine::LayerMask(1 << houses);
    first->gameObject->layer = second->gameObject->layer = houses;
    // A pan from a house leaves its grab point behind; a drag from the bare ground must not
    // jump back to it.
    Drag(ScreenOf({-40, 10, 40}), ScreenOf({-40, 10, 40}) + Vector2{200, 0});
    Vector3 at = targetCamera()->position();
    Drag({300, 1500}, {400, 1500});
    ExpectNear(targetCamera()->position(), at, 0);
}

// --- Watch mode ---------------------------------------------------------------------------------

// The follow camera turns by the world distance the finger's x covers along the camera's up
// axis: 96 pixels are 10 units of the 200-unit view height, of which up carries half onto x.
class WatchYaw : public EitherPointer {
protected:
    WatchYaw() {
        controller->cameraMode = Mode::Watch;
        rig.follow_Camera->gameObject->SetActive(true);
        Frames(1);
    }
    float yaw() const { return rig.follow_Camera->transform()->eulerAngles().y; }
};

TEST_P(WatchYaw, TurnsByTheDragFromItsStartOnEveryMove) {
    ASSERT_FLOAT_EQ(yaw(), 135);
    Down({300, 960});
    Move({396, 960});
    EXPECT_NEAR(yaw(), 130, 1e-3f);
    Move({492, 960});
    EXPECT_NEAR(yaw(), 120, 1e-3f) << "the whole displacement again, on the current yaw";
    Frames(1);
    // A held mouse button is a move every frame; a finger held still is not.
    EXPECT_NEAR(yaw(), GetParam() == PointerKind::Mouse ? 110 : 120, 1e-3f);
    Up({492, 960});
    Frames(1);
    float after = yaw();
    Frames(3);
    EXPECT_FLOAT_EQ(yaw(), after) << "released, it stops";
    EXPECT_NEAR(rig.follow_Camera->transform()->eulerAngles().x, 45, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pointers, WatchYaw, testing::Values(PointerKind::Finger, PointerKind::Mouse),
                         PointerName);

TEST_F(ControllerTest, WatchModeDoesNotPanOrTap) {
    controller->cameraMode = Mode::Watch;
    rig.follow_Camera->gameObject->SetActive(true);
    auto* villager = MakeBox("Villager", {0, 20, 0}, {40, 40, 40})
                         ->AddComponent<CountingTapTarget>(TapTarget::TapOrder::Villager);
    Vector3 at = targetCamera()->position();
    Drag({300, 960}, {700, 960});
    Tap(ScreenOf({0, 20, 0}));
    ExpectNear(targetCamera()->position(), at, 0);
    EXPECT_EQ(villager->taps, 0);
}

}  // namespace
