// The world's registry of renderables that the world pass reads: mesh renderers, lights and
// particle systems join while enabled on active objects and leave when they stop being so.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderables.h"
#include "engine/World.h"

namespace engine {
namespace {

// Creates objects in an engine made afresh for each test and looks up the resulting components in
// the lists that Renderables::Of gives for its world. Enabling, disabling and switching objects on
// or off must show in the lists at once, while a destroyed object is checked after a tick.
// GameObject::Create names no world, so which engine was made last matters when there are two.
class RenderablesTest : public testing::Test {
protected:
    static std::filesystem::path Folder() {
        // Named after the running test, so tests do not share files. Every call empties the folder
        // first, which clears what an earlier run left there.
        auto dir =
            std::filesystem::path(ISLAND_TEST_TMP) /
            (std::string("renderables.") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
    RenderablesTest() : engine(EngineOptions{Folder(), 1}) {}

    const Renderables& Registered() { return Renderables::Of(&engine.world()); }
    template <typename T>
    static bool Holds(const std::vector<T*>& list, const T* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    Engine engine;
};

TEST_F(RenderablesTest, AMeshRendererIsListedWhileEnabledOnAnActiveObject) {
    GameObject* object = GameObject::Create("tree");
    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_TRUE(Holds(Registered().meshRenderers, renderer));
    renderer->SetEnabled(false);
    EXPECT_FALSE(Holds(Registered().meshRenderers, renderer));
    renderer->SetEnabled(true);
    // The renderer's own enabled flag stays on, which is why switching the object on again is
    // enough to list it.
    object->SetActive(false);
    EXPECT_FALSE(Holds(Registered().meshRenderers, renderer)) << "its object went inactive";
    object->SetActive(true);
    EXPECT_TRUE(Holds(Registered().meshRenderers, renderer));
    GameObject::Destroy(object);
    engine.Tick(1.f / 60);
    EXPECT_TRUE(Registered().meshRenderers.empty()) << "destroyed";
}

TEST_F(RenderablesTest, ParentsActivityCountsAndAddedOnAnInactiveObjectWaits) {
    GameObject* parent = GameObject::Create("island");
    GameObject* child = GameObject::Create("house", parent->transform());
    parent->SetActive(false);
    auto* renderer = child->AddComponent<MeshRenderer>();
    auto* lamp = child->AddComponent<Light>(LightType::Point);
    auto* smoke = child->AddComponent<ParticleSystem>();
    // None of the three may join yet: the child was never switched off itself, but its parent was
    // before they were added.
    EXPECT_TRUE(Registered().Empty());
    parent->SetActive(true);
    EXPECT_TRUE(Holds(Registered().meshRenderers, renderer));
    EXPECT_TRUE(Holds(Registered().lights, lamp));
    EXPECT_TRUE(Holds(Registered().particleSystems, smoke));
    parent->SetActive(false);
    EXPECT_TRUE(Registered().Empty());
}

TEST_F(RenderablesTest, LeavingKeepsEveryOtherInTheList) {
    std::vector<Light*> lights;
    for (int i = 0; i < 6; ++i) lights.push_back(GameObject::Create("lamp")->AddComponent<Light>());
    // Three ways out at once: 1 is disabled, 4 goes inactive and 0 is destroyed, leaving 2, 3 and
    // 5. Their order is not checked, so the list is free to move items when one leaves.
    lights[1]->SetEnabled(false);
    lights[4]->gameObject->SetActive(false);
    GameObject::Destroy(lights[0]);
    engine.Tick(1.f / 60);
    const auto& listed = Registered().lights;
    ASSERT_EQ(listed.size(), 3u);
    for (int i : {2, 3, 5}) EXPECT_TRUE(Holds(listed, lights[static_cast<size_t>(i)])) << i;
    lights[1]->SetEnabled(true);
    lights[4]->gameObject->SetActive(true);
    // 1 and 4 are back, 0 is gone for good.
    EXPECT_EQ(Registered().lights.size(), 5u);
}

TEST_F(RenderablesTest, EachWorldListsItsOwn) {
    auto* first = GameObject::Create("here")->AddComponent<MeshRenderer>();
    {
        // From here Create puts objects in this newer engine's world, and the inner scope ends it
        // before the first world is looked at again.
        Engine other(EngineOptions{Folder() / "other", 2});
        auto* second = GameObject::Create("there")->AddComponent<MeshRenderer>();
        const auto& theirs = Renderables::Of(&other.world()).meshRenderers;
        ASSERT_EQ(theirs.size(), 1u);
        EXPECT_EQ(theirs[0], second);
    }
    ASSERT_EQ(Registered().meshRenderers.size(), 1u);
    EXPECT_EQ(Registered().meshRenderers[0], first);
}

}  // namespace
}  // namespace engine
