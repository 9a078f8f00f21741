/*
 * Tests the placement handles that show whether a spot is free and put a copy of a template there
 * on confirmation. The fixture builds a ground trigger, registers a template that counts its
 * copies, and assembles a handle whose rules point back at the fixture, so tests can plug in
 * payment and camera callbacks. After a test moves a handle it runs a frame before judging the
 * spot, since ground contact and tint are brought up to date by the frame. Create is then called
 * directly, as a confirmation would do.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/Create_Adornment.h"
#include "editing/Create_Building.h"
#include "engine/Collider.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A flat island of ground 20 x 20 round the origin, a handle on a body with a 2 x 2 footprint,
// and the template it copies.
class HandleTest : public EngineTest {
protected:
    HandleTest() {
        // The names must be registered before NameToLayer and GetMask are asked for them, in the
        // template and in MakeHandle.
        engine::LayerMask::SetLayerName(9, Create_OBJ::kBuildingLayer);
        engine::LayerMask::SetLayerName(12, "Villagers");
        // The template runs when a copy is made, not here, so made counts the copies really built.
        // It captures the fixture, which is why the destructor clears the registry.
        engine::Resources::Register("Test/Tree", [this](engine::Transform* parent) {
            ++made;
            GameObject* tree = GameObject::Create("Tree", parent);
            tree->layer = engine::LayerMask::NameToLayer(Create_OBJ::kBuildingLayer);
            auto* box = tree->AddComponent<engine::BoxCollider>();
            box->size = {2, 2, 2};
            box->center = {0, 1, 0};
            return tree;
        });
        GameObject* ground = GameObject::Create("Island");
        ground->tag = Create_OBJ::kGroundTag;
        auto* area = ground->AddComponent<engine::BoxCollider>();
        area->isTrigger = true;
        area->size = {20, 1, 20};
        // Puts the top of the ground at y = 0, where the handle's box begins, and its edges at 10
        // on x and z.
        area->center = {0, -0.5f, 0};
    }
    ~HandleTest() override { engine::Resources::Clear(); }

    template <typename T>
    T* MakeHandle(Vector3 at) {
        GameObject* root = GameObject::Create("Handle");
        root->SetActive(false);  // shown once it is made, as the build menu shows one
        root->transform()->SetPosition(at);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        box->center = {0, 1, 0};
        T* handle = root->AddComponent<T>();
        handle->boxCollider = box;
        handle->building = GameObject::Create("Model", root->transform());
        handle->meshRenderer =
            handle->building->template AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>());
        // Only the building layer blocks a spot, so a villager in the way is ignored.
        handle->overlabBox_layerMask = engine::LayerMask::GetMask({Create_OBJ::kBuildingLayer});
        handle->origin_Template = "Test/Tree";
        // The step after each copy; with a footprint 2 wide it leaves a gap of 1 between
        // neighbours.
        handle->nextGridPosition = 3;
        // The handle keeps a pointer, so callbacks that a test sets on rules after this call still
        // take effect.
        handle->rules = &rules;
        root->SetActive(true);
        return handle;
    }

    // A spot is good only when the colour says so and isCreate is false; a true isCreate counts
    // against the spot here.
    static bool Valid(const Create_OBJ& h) { return h.ShowsValid() && !h.isCreate; }

    PlacementRules rules;
    int made = 0;
};

TEST_F(HandleTest, OffTheIslandItIsInvalidAndConfirmingDoesNothingUntilBackOnGround) {
    // At x = 30 the footprint spans 29 to 31, well clear of the ground's edge at 10.
    auto* handle = MakeHandle<Create_Adornment>({30, 0, 0});
    Frames(1);
    EXPECT_FALSE(Valid(*handle)) << "never shown over the sea as a good spot";
    EXPECT_EQ(handle->meshRenderer->color, handle->disableColor);
    handle->Create();
    EXPECT_EQ(made, 0);

    handle->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(Valid(*handle));
    handle->transform()->SetPosition({30, 0, 0});
    Frames(1);
    EXPECT_FALSE(Valid(*handle)) << "dragged off the edge";
    handle->Create();
    EXPECT_EQ(made, 0);
    handle->transform()->SetPosition({4, 0, 4});
    Frames(1);
    handle->Create();
    // Exactly one: the two refused confirmations were not kept for later.
    EXPECT_EQ(made, 1);
}

TEST_F(HandleTest, LeavingOneGroundWhileOnAnotherIsNoStepOffTheGround) {
    GameObject* bulge = GameObject::Create("Island Bulge");
    bulge->tag = Create_OBJ::kGroundTag;
    auto* area = bulge->AddComponent<engine::BoxCollider>();
    area->isTrigger = true;
    area->size = {20, 1, 20};
    // The bulge covers x from 5 to 25 and overlaps the island between 5 and 10. The handle touches
    // both at 9 and only the bulge at 18, so leaving one ground must not clear the contact with
    // the other.
    bulge->transform()->SetPosition({15, -0.5f, 0});
    auto* handle = MakeHandle<Create_Adornment>({9, 0, 0});
    Frames(1);
    ASSERT_TRUE(Valid(*handle)) << "on both";
    handle->transform()->SetPosition({18, 0, 0});
    Frames(1);
    EXPECT_TRUE(Valid(*handle)) << "off the first, still on the second";
    handle->transform()->SetPosition({40, 0, 0});
    Frames(1);
    EXPECT_FALSE(Valid(*handle));
}

TEST_F(HandleTest, OverlappingABuildingTintsItAndFreeGroundIsWhiteOnTheNextFrame) {
    GameObject* house = GameObject::Create("House");
    house->layer = engine::LayerMask::NameToLayer(Create_OBJ::kBuildingLayer);
    house->AddComponent<engine::BoxCollider>()->size = {4, 4, 4};
    GameObject* villager = GameObject::Create("Villager");
    villager->layer = engine::LayerMask::NameToLayer("Villagers");
    villager->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    villager->transform()->SetPosition({-6, 0, 0});

    // The house spans -2 to 2 on x and the handle 0 to 2, so they overlap although their centres
    // differ.
    auto* handle = MakeHandle<Create_Adornment>({1, 0, 0});
    Frames(1);
    EXPECT_EQ(handle->meshRenderer->color, handle->disableColor);
    handle->Create();
    EXPECT_EQ(made, 0);
    handle->transform()->SetPosition({6, 0, 6});
    Frames(1);
    EXPECT_EQ(handle->meshRenderer->color, Color::white());
    // Exactly where the villager stands, so the boxes do overlap and only the layer mask keeps the
    // spot valid.
    handle->transform()->SetPosition({-6, 0, 0});
    Frames(1);
    EXPECT_TRUE(Valid(*handle)) << "what the overlap mask leaves out does not count";
}

TEST_F(HandleTest, TwoConfirmationsBuildSideBySideAlongX) {
    auto* handle = MakeHandle<Create_Adornment>({0, 0, 0});
    handle->building->transform()->SetLocalEulerAngles({0, 90, 0});
    Frames(1);
    handle->Create();
    // copy_Finder holds the latest copy, so it is read before the next confirmation replaces it.
    // No frame runs in between: the second Create works from the position the first one moved the
    // handle to.
    GameObject* first = handle->copy_Finder;
    handle->Create();
    GameObject* second = handle->copy_Finder;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->transform()->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(second->transform()->position(), (Vector3{3, 0, 0}));
    EXPECT_NEAR(second->transform()->eulerAngles().y, 90, 1e-3f) << "copies take the model's turn";
    EXPECT_EQ(handle->transform()->position(), (Vector3{6, 0, 0}));
    // The copy keeps the template's name with nothing added.
    EXPECT_EQ(first->name, "Tree");
}

TEST_F(HandleTest, AnyChannelOffTheDisableColourCountsAsValid) {
    auto* handle = MakeHandle<Create_Adornment>({0, 0, 0});
    const Color off = handle->disableColor;
    // One channel differs per case, alpha included, so a test that skips a channel or asks for all
    // of them to differ fails here.
    const Color cases[] = {{off.r - 0.01f, off.g, off.b, off.a},
                           {off.r, off.g + 0.01f, off.b, off.a},
                           {off.r, off.g, off.b + 0.01f, off.a},
                           {off.r, off.g, off.b, off.a - 0.01f}};
    for (const Color& c : cases) {
        handle->meshRenderer->color = c;
        EXPECT_TRUE(handle->ShowsValid()) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
    handle->meshRenderer->color = off;
    EXPECT_FALSE(handle->ShowsValid());
}

TEST_F(HandleTest, ATurnIsNinetyDegreesAndTurnsTheFootprint) {
    auto* handle = MakeHandle<Create_Adornment>({0, 0, 0});
    handle->boxCollider->size = {4, 1, 1};
    handle->boxCollider->center = {1, 0.5f, 0};
    handle->Rotation();
    EXPECT_NEAR(handle->building->transform()->localEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(handle->boxCollider->size, (Vector3{1, 1, 4}));
    // A quarter turn swaps the x and z sizes and takes a centre (x, z) to (z, -x), so (1, 0)
    // becomes (0, -1). Four turns bring the box back to its start.
    EXPECT_EQ(handle->boxCollider->center, (Vector3{0, 0.5f, -1}));
    for (int i = 0; i < 3; ++i) handle->Rotation();
    EXPECT_NEAR(handle->building->transform()->localEulerAngles().y, 0, 1e-3f);
    EXPECT_EQ(handle->boxCollider->size, (Vector3{4, 1, 1}));
}

TEST_F(HandleTest, ARefusedPaymentBuildsNothingAndAPlacementIsTold) {
    auto* handle = MakeHandle<Create_Adornment>({0, 0, 0});
    bool canPay = false;
    std::vector<GameObject*> told;
    // canPay is captured by reference, so changing it below changes the answer without setting a
    // new callback.
    rules.pay = [&](Create_OBJ&) { return canPay; };
    rules.placed = [&](Create_OBJ&, GameObject* copy) { told.push_back(copy); };
    Frames(1);
    handle->Create();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(handle->copy_Finder, nullptr);
    // A refusal must not advance the handle either, or the next try would land one step further
    // on.
    EXPECT_EQ(handle->transform()->position(), (Vector3{0, 0, 0}));
    canPay = true;
    handle->Create();
    EXPECT_EQ(made, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front(), handle->copy_Finder);
}

TEST_F(HandleTest, AHouseLeavesCreateModeBeforeTheFlightAndStandsWhenItLands) {
    auto* handle = MakeHandle<Create_Building>({0, 0, 0});
    std::vector<std::string> order;
    std::function<void()> landing;
    rules.leaveCreateMode = [&] { order.push_back("play mode"); };
    // The landing action is stored and not run, so the test can look at the state during the
    // flight and decide when the camera arrives.
    rules.followCam = [&](float size, engine::Transform*, std::function<void()> action) {
        order.push_back("flight " + std::to_string(static_cast<int>(size)));
        landing = std::move(action);
    };
    rules.rebuildWorkerSurface = [&] { order.push_back("workers' surface"); };
    Frames(1);
    handle->Create();
    EXPECT_EQ(order, (std::vector<std::string>{"play mode", "flight 60"}));
    EXPECT_EQ(made, 0) << "the house comes when the camera is there";
    handle->gameObject->SetActive(false);  // play mode puts the handle away
    ASSERT_TRUE(landing);
    // The handle is inactive by now, so building here must not depend on its being active or on a
    // fresh test of the spot.
    landing();
    EXPECT_EQ(made, 1) << "the spot was tested when it was confirmed";
    EXPECT_EQ(handle->copy_Finder->transform()->position(), (Vector3{0, 0, 0}));
    // Half a second is 30 frames from the landing. Nothing may be added after 29, and by 31 the
    // surface must be rebuilt, which leaves one frame of slack on either side.
    Frames(29);
    EXPECT_EQ(order.size(), 2u);
    Frames(2);
    EXPECT_EQ(order.back(), "workers' surface") << "half a second later";
}

}  // namespace
