// Taps: what counts as one, what it reaches first, and what the HUD keeps from the world.

#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

using engine::Vector2;
using engine::Vector3;
using TapOrder = TapTarget::TapOrder;

namespace {

// A big house at the ground point the view is centred on.
class TapTest : public EitherPointer {
protected:
    // House and camera share the point {0, 20, 0}, so tests derived from this fixture can aim at
    // the house with center() alone.
    TapTest() { house = MakeHouse("House", {0, 20, 0}, {40, 40, 40}); }
    Vector2 center() const { return ScreenOf({0, 20, 0}); }

    Builder* house;
};

// Runs once with a finger and once with the mouse, as do the other TapTest cases. The fill goes
// back to full between the two taps, so the second tap has something to collect and cannot pass on
// the result of the first.
TEST_P(TapTest, APressAndReleaseWithoutMovementCollectsTheHouse) {
    Tap(center());
    EXPECT_TRUE(Collected(house));
    house->oBJ.time_Fill->SetFillAmount(1);
    Tap(center() + Vector2{30, -30});
    EXPECT_TRUE(Collected(house)) << "anywhere on the collider";
}

TEST_P(TapTest, ATapOnNothingOnTheModesMaskCollectsNothing) {
    // The mask now holds layer 3 alone, which leaves out the house's layer, so the same tap that
    // collects above finds nothing.
    controller->play_LayerMask = engine::LayerMask(1 << 3);
    Tap(center());
    EXPECT_FALSE(Collected(house));
}

TEST_P(TapTest, ADragEndingOnTheHouseIsNoTap) {
    // At 200 / 1920 units a pixel, 20 pixels sideways carry the camera about 2.08 units, far
    // beyond the tenth of a unit a tap may travel. The release is still over the house, so only
    // the travel can rule the tap out.
    Drag(center(), center() + Vector2{20, 0});
    EXPECT_GT(Vector3::Distance(controller->cameraStartPos, controller->cameraMovePos),
              Controller::kTapTravel);
    EXPECT_FALSE(Collected(house));
}

// A tap is judged by how far the camera went, not by how far the finger did. With minimum and
// maximum equal on both axes the camera cannot leave its place, so the 20 pixels that spoil the
// tap in the test above leave the travel at nothing here.
TEST_P(TapTest, ADragHeldAtThePanBoundsStillTaps) {
    Vector3 at = targetCamera()->position();
    controller->min_X = controller->max_X = at.x;
    controller->min_Z = controller->max_Z = at.z;
    Drag(center(), center() + Vector2{20, 0});
    ExpectNear(targetCamera()->position(), at, 1e-4f);
    EXPECT_TRUE(Collected(house));
}

TEST_P(TapTest, ATouchStartingOnAButtonNeverPansNorTaps) {
    engine::ui::CreateEventSystem();
    engine::RectTransform* rect =
        engine::ui::CreateUIObject("Build", engine::ui::CreateCanvas("HUD")->transform());
    rect->SetSizeDelta({300, 150});
    rect->SetPosition({540, 200, 0});
    rect->gameObject->AddComponent<engine::Image>();
    rect->gameObject->AddComponent<engine::Button>();
    // Both preconditions matter: the drag has to start over the HUD and end clear of it, or the
    // missing collection below would prove nothing about where the touch began.
    ASSERT_TRUE(Controller::IsPointerOverUIObject({540, 200}));
    ASSERT_FALSE(Controller::IsPointerOverUIObject(center()));
    Vector3 at = targetCamera()->position();

    // Where the touch starts decides for its whole length: leaving the button halfway and letting
    // go over the house gives back neither the pan nor the tap.
    Drag({540, 200}, center(), 6);

    ExpectNear(targetCamera()->position(), at, 1e-5f, "no pan");
    EXPECT_FALSE(Collected(house));
    // The flag outlives the single frame in which the button was hit, so it has to be cleared at
    // the end of the touch; left set, it would swallow the next tap.
    EXPECT_FALSE(controller->uiTouch) << "cleared when the touch ends";
    Tap(center());
    EXPECT_TRUE(Collected(house)) << "the next touch taps again";
}

INSTANTIATE_TEST_SUITE_P(Pointers, TapTest, testing::Values(PointerKind::Finger, PointerKind::Mouse),
                         PointerName);

// How far the finger moves decides: one pixel sideways moves the camera 200 / 1920 units
// (over 0.1), one pixel up only 0.707 of that.
struct TravelCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    // In screen pixels, added to the point where the finger went down.
    Vector2 move;
    bool tap;
};

class TapTravel : public ControllerTest, public testing::WithParamInterface<TravelCase> {};

TEST_P(TapTravel, CountsAsATapUpToATenthOfAUnitOfCameraTravel) {
    Builder* house = MakeHouse("House", {0, 20, 0}, {40, 40, 40});
    Vector2 start = ScreenOf({0, 20, 0});
    // The move comes before the release and both use the same point, so the camera has already
    // travelled when the release is judged. One pixel up gives about 0.074 units and taps; one
    // pixel sideways gives about 0.104 and does not.
    Down(start);
    Move(start + GetParam().move);
    Up(start + GetParam().move);
    EXPECT_EQ(Collected(house), GetParam().tap)
        << "camera travel " << Vector3::Distance(controller->cameraStartPos, controller->cameraMovePos);
}

INSTANTIATE_TEST_SUITE_P(Drags, TapTravel,
                         testing::Values(TravelCase{"Still", {0, 0}, true},
                                         TravelCase{"OnePixelUp", {0, 1}, true},
                                         TravelCase{"OnePixelSideways", {1, 0}, false},
                                         TravelCase{"FarAway", {0, 200}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- What a tap reaches -----------------------------------------------------------------------

enum class Winner { House, Villager, Garbage };

// The three flags say which components share the one collider; winner is the only one of them that
// may react.
struct OrderCase {
    const char* name;
    bool house, villager, garbage;
    Winner winner;
};

class TapOrderTest : public ControllerTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(TapOrderTest, OnOneColliderOnlyTheFirstInOrderIsTapped) {
    const OrderCase& c = GetParam();
    engine::GameObject* thing = MakeBox("Thing", {0, 5, 0}, {10, 10, 10});
    // Garbage is added first and the house last, so that the order cannot come from the order
    // of the components.
    auto* garbage = c.garbage ? thing->AddComponent<CountingTapTarget>(TapOrder::Garbage) : nullptr;
    auto* villager = c.villager ? thing->AddComponent<CountingTapTarget>(TapOrder::Villager) : nullptr;
    Builder* house = c.house ? AddHouse(thing) : nullptr;
    Tap(ScreenOf({0, 5, 0}));
    // Components left out of the case are null and skipped. Those present are checked in both
    // directions: the winner is tapped exactly once and the others not at all.
    if (villager) {
        EXPECT_EQ(villager->taps, c.winner == Winner::Villager ? 1 : 0);
    }
    if (garbage) {
        EXPECT_EQ(garbage->taps, c.winner == Winner::Garbage ? 1 : 0);
    }
    if (house) {
        EXPECT_EQ(Collected(house), c.winner == Winner::House);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TapOrderTest,
                         testing::Values(OrderCase{"HouseVillagerAndGarbage", true, true, true,
                                                   Winner::House},
                                         OrderCase{"HouseAndGarbage", true, false, true, Winner::House},
                                         OrderCase{"HouseAlone", true, false, false, Winner::House},
                                         OrderCase{"VillagerAndGarbage", false, true, true, Winner::Villager},
                                         OrderCase{"VillagerAlone", false, true, false, Winner::Villager},
                                         OrderCase{"GarbageAlone", false, false, true, Winner::Garbage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, AVillagerInFrontOfAHouseIsTheOneTapped) {
    // The view looks along (0.5, -0.707, -0.5): the box nearer the camera stands in front.
    Builder* behind = MakeHouse("House", {0, 5, 0}, {10, 10, 10});
    // The offset from the house, (-30, 42.4, 30), is -60 times the view direction, so the
    // villager's box lies 60 units nearer the camera on the same line of sight. A house beats a
    // villager on one collider, but between two colliders the nearer one wins.
    auto* front = MakeBox("Villager", {-30, 47.4f, 30}, {10, 10, 10})
                      ->AddComponent<CountingTapTarget>(TapOrder::Villager);
    // Checks that both boxes land within a pixel of each other on screen; otherwise the tap could
    // miss the front box and say nothing about depth.
    ASSERT_NEAR(ScreenOf({-30, 47.4f, 30}).x, ScreenOf({0, 5, 0}).x, 1);
    ASSERT_NEAR(ScreenOf({-30, 47.4f, 30}).y, ScreenOf({0, 5, 0}).y, 1);
    Tap(ScreenOf({0, 5, 0}));
    EXPECT_EQ(front->taps, 1);
    EXPECT_FALSE(Collected(behind));
}

TEST_F(ControllerTest, ATapOnAChildColliderDoesNotReachItsParentsTarget) {
    engine::GameObject* parent = engine::GameObject::Create("Villager");
    // The target sits on the parent, which gets no collider here, while the only box belongs to
    // the child, so a search up the hierarchy would show as one tap.
    auto* target = parent->AddComponent<CountingTapTarget>(TapOrder::Villager);
    MakeBox("Hat", {0, 5, 0}, {10, 10, 10})->transform()->SetParent(parent->transform());
    Tap(ScreenOf({0, 5, 0}));
    EXPECT_EQ(target->taps, 0) << "only the collider's own object counts";
}

}  // namespace
