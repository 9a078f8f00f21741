/*
 * Checks PublicManager's static helpers and its weighted card draw. The screen tests run in a
 * started game scene: they aim the main camera, call a helper and read the resulting point,
 * rectangle or scale, stepping time where an effect is animated. The draw tests need no scene,
 * since a CardList works from its own entries and a number r. Some state is static and outlives a
 * test, namely the random waits and the random generator, so the tests that use it set it first.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "economy/PublicManager.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/ui/UiFactory.h"
#include "support/GameTest.h"

namespace {

using engine::Vector3;

TEST(PublicManagerWaits, SetFillsTheThreeRandomWaitsWithFiveTenAndFifteenSeconds) {
    // The waits are static and another test may already have filled them, so they are emptied
    // before checking what Set does.
    PublicManager::randomWait = {};
    EXPECT_FALSE(PublicManager::randomWait[0].has_value());
    PublicManager::Set();
    ASSERT_TRUE(PublicManager::randomWait[0] && PublicManager::randomWait[1] && PublicManager::randomWait[2]);
    EXPECT_FLOAT_EQ(PublicManager::randomWait[0]->seconds, 5);
    EXPECT_FLOAT_EQ(PublicManager::randomWait[1]->seconds, 10);
    EXPECT_FLOAT_EQ(PublicManager::randomWait[2]->seconds, 15);
}

// The helpers over the game scene's main camera and HUD canvas.
class PublicManagerScreen : public GameTest {
protected:
    void SetUp() override {
        Start();
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    // Looks straight down from 10 units above (x, z): the exact quaternion keeps the centre
    // hit exactly at (x, 0, z), so the halves really are halves.
    void LookDownAt(float x, float z) {
        camera->transform()->SetRotation(engine::Quaternion(0.5f, -0.5f, 0.5f, 0.5f));
        camera->transform()->SetPosition({x, 10, z});
    }

    engine::Camera* camera = nullptr;
};

// A half goes to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4. Rounding halves away from
// zero would give 3 for the first, and rounding them up would give -3 for the second.
TEST_F(PublicManagerScreen, TheGroundPointUnderTheCentreIsRoundedHalfToEven) {
    // x hit, z hit, x expected, z expected
    const std::tuple<float, float, float, float> cases[] = {
        {2.5f, -3.5f, 2, -4}, {-2.5f, 3.5f, -2, 4}, {0.5f, 1.5f, 0, 2}, {7.4f, -7.6f, 7, -8}};
    for (auto [x, z, ex, ez] : cases) {
        LookDownAt(x, z);
        EXPECT_EQ(PublicManager::ScreenCenterPosition(), Vector3(ex, 0, ez)) << x << ", " << z;
    }
}

TEST_F(PublicManagerScreen, ACentreRayAboveTheHorizonGivesTheOriginAndMovesNothing) {
    // The game's view never looks up: a perspective lens with its near plane in front does.
    camera->orthographic = false;
    camera->nearClipPlane = 0.3f;
    camera->transform()->SetEulerAngles({-30, 0, 0});  // looking up
    camera->transform()->SetPosition({4, 10, 4});
    EXPECT_EQ(PublicManager::ScreenCenterPosition(), Vector3::zero());

    engine::GameObject* model = engine::GameObject::Create("Model");
    // A position away from the origin, so that wrongly moving the model to the zero fallback would
    // be noticed.
    model->transform()->SetPosition({9, 9, 9});
    PublicManager::ScreenCenter(model);
    EXPECT_EQ(model->transform()->position(), Vector3(9, 9, 9));

    // With the ground in view again the same call does move the model, to the rounded point (2, 0,
    // -4).
    LookDownAt(2.5f, -3.5f);
    PublicManager::ScreenCenter(model);
    EXPECT_EQ(model->transform()->position(), Vector3(2, 0, -4));
}

TEST_F(PublicManagerScreen, WorldToViewportPointPlacesTheRectangleOverTheWorldPoint) {
    engine::RectTransform* canvas = hud->mainCanvas;
    engine::Vector2 size = canvas->size();
    engine::RectTransform* rect = engine::ui::CreateUIObject("Marker", canvas);
    // Viewport coordinates run from 0 to 1 from the lower left, while the rectangle is placed from
    // the canvas centre, so half is subtracted: (0.25, 0.75) lands a quarter width left and a
    // quarter height up.
    const std::tuple<float, float> viewport[] = {{0.5f, 0.5f}, {1, 1}, {0, 0}, {0.25f, 0.75f}};
    for (auto [vx, vy] : viewport) {
        // Goes from viewport to world at depth 12, so the helper has to find its way back to the
        // same viewport point.
        Vector3 world = camera->ViewportToWorldPoint({vx, vy, 12});
        PublicManager::WorldToViewportPoint(world, rect, canvas);
        EXPECT_NEAR(rect->anchoredPosition().x, (vx - 0.5f) * size.x, 0.05f) << vx;
        EXPECT_NEAR(rect->anchoredPosition().y, (vy - 0.5f) * size.y, 0.05f) << vy;
    }
}

TEST_F(PublicManagerScreen, PingPongSizeEffectSquashesFromFlatAndSettlesAtOne) {
    engine::GameObject* house = engine::GameObject::Create("House");
    // Starts inactive to show that the effect switches the object on itself.
    house->SetActive(false);
    PublicManager::PingPongSizeEffect(house);
    EXPECT_TRUE(house->activeSelf());
    EXPECT_EQ(house->transform()->localScale(), Vector3(1, 0, 1));
    auto near = [&](Vector3 want) {
        Vector3 s = house->transform()->localScale();
        return Vector3::Distance(s, want) < 1e-4f;
    };
    // The waits add up: the stretch peaks at 0.25 s, the squash follows at 0.4 s and the scale
    // settles at 0.5 s.
    Seconds(0.25f);
    EXPECT_TRUE(near({0.9f, 1.3f, 0.9f}));
    Seconds(0.15f);
    EXPECT_TRUE(near({1.05f, 0.95f, 1.05f}));
    Seconds(0.1f);
    EXPECT_TRUE(near(Vector3::one()));
}

TEST_F(PublicManagerScreen, ScaleYSizeEffectStretchesTheHeightOnly) {
    engine::GameObject* item = engine::GameObject::Create("Special");
    // The earlier scale of 2 is not kept: the effect starts at (1, 0, 1) and ends at height 1.
    item->transform()->SetLocalScale({2, 2, 2});
    PublicManager::ScaleYSizeEffect(item);
    EXPECT_EQ(item->transform()->localScale(), Vector3(1, 0, 1));
    const std::tuple<float, float> steps[] = {{0.25f, 1.3f}, {0.15f, 0.95f}, {0.1f, 1}};
    for (auto [seconds, height] : steps) {
        Seconds(seconds);
        Vector3 s = item->transform()->localScale();
        EXPECT_NEAR(s.y, height, 1e-4f);
        EXPECT_EQ(s.x, 1);
        EXPECT_EQ(s.z, 1);
    }
}

PublicManager::CardList ThirtySeventy() {
    PublicManager::CardList list;
    list.draws = {{PublicManager::CardList::normal, 30}, {PublicManager::CardList::hidden, 70}};
    return list;
}

// With weights 30 and 70 the running sums are 30 and 100. So r = 30 still reaches the first entry,
// and 31 passes on to the second.
TEST(CardListDraw, TheFirstEntryWhoseRunningSumReachesRIsDrawn) {
    const std::tuple<int, const char*> cases[] = {{0, "Normal"},  {1, "Normal"},  {30, "Normal"},
                                                  {31, "Hidden"}, {99, "Hidden"}, {100, "Hidden"}};
    for (auto [r, name] : cases) {
        // A new list for each case, because DrawAt writes the drawn name into tier.
        PublicManager::CardList list = ThirtySeventy();
        auto drawn = list.DrawAt(r);
        ASSERT_TRUE(drawn) << r;
        EXPECT_EQ(drawn->name, name) << r;
        EXPECT_EQ(drawn->persent, drawn->name == "Normal" ? 30 : 70);
        EXPECT_EQ(list.tier, name);
    }
}

TEST(CardListDraw, AZeroWeightFirstEntryTakesRZeroAndShortWeightsDrawNothing) {
    PublicManager::CardList list;
    list.draws = {{"Empty", 0}, {"Rest", 40}};
    EXPECT_EQ(list.DrawAt(0)->name, "Empty");
    EXPECT_EQ(list.DrawAt(1)->name, "Rest");
    // A marker value: r = 41 exceeds the total of 40, so nothing is drawn and tier must keep it.
    list.tier = "before";
    EXPECT_FALSE(list.DrawAt(41));
    EXPECT_EQ(list.tier, "before");
}

TEST(CardListDraw, DrawsSpreadOverTheWholeTotal) {
    // A fixed seed makes the sequence repeatable, so the share can't drift out of tolerance from
    // run to run.
    engine::Random::Seed(99);
    PublicManager::CardList list = ThirtySeventy();
    int normal = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        auto drawn = list.Draw();
        ASSERT_TRUE(drawn);
        normal += drawn->name == "Normal";
    }
    // r runs over 0..100, so about 31 of 101 values land on the first entry.
    EXPECT_NEAR(static_cast<double>(normal) / draws, 31.0 / 101, 0.03);
}

}  // namespace
