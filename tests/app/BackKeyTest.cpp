/*
 * Checks what CloseOpenPanel closes and in which order, and that it returns false when nothing is
 * open or the pools are gone. SetUp starts the game and replaces its Managers with one that knows
 * a single popup and a single scroll list; the tests open these through Popup and Scroll.
 */
#include <gtest/gtest.h>

#include "app/BackKey.h"
#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/UiFactory.h"
#include "support/GameTest.h"

namespace app {
namespace {

using DarazaZorude::Managers;
using engine::GameObject;

// The least a pooled panel needs: a component whose Active does nothing.
struct Panel : engine::Component, DarazaZorude::PooledPanel {
    void Active() override {}
};

// The back key over the game scene, with pools of a popup and a scroll list of its own in place
// of the scene's, so that what is open is exactly what the test opened.
class BackKeyTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_NE(Managers::instance, nullptr);
        // The frame that follows lets the destruction take effect before the replacement is
        // created and checked as the instance.
        GameObject::Destroy(Managers::instance->gameObject);
        Frames(1);
        // Both paths share one factory, which makes the object inactive, so a panel shows only
        // once it is opened.
        for (const char* path : {"Popup/Notice", "Scroll/Upgrade List"})
            engine::Resources::Register(path, [](engine::Transform* parent) {
                GameObject* object = engine::ui::CreateUIObject("made", parent)->gameObject;
                object->SetActive(false);
                object->AddComponent<Panel>();
                return object;
            });
        managers = GameObject::Create("Managers")->AddComponent<Managers>();
        ASSERT_EQ(Managers::instance, managers);
        // The names are filled in before Init runs on them.
        managers->popups = {{"Notice"}};
        managers->scroll_UI = {{"Upgrade List"}};
        managers->Init();
    }

    GameObject* Popup() { return managers->SpwanPopup<Panel>("Notice")->gameObject; }
    GameObject* Scroll() {
        managers->SpawnScroll("Upgrade List");
        return managers->currentScroll;
    }

    Managers* managers = nullptr;
};

TEST_F(BackKeyTest, ClosesThePopupOnTopThenTheScrollListThenNothing) {
    GameObject* scroll = Scroll();
    GameObject* popup = Popup();
    ASSERT_TRUE(scroll->activeSelf() && popup->activeSelf());

    EXPECT_TRUE(CloseOpenPanel());
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(scroll->activeSelf());
    EXPECT_EQ(managers->popupDictionary.at("Notice").size(), 1u) << "back in its queue";

    EXPECT_TRUE(CloseOpenPanel());
    EXPECT_FALSE(scroll->activeSelf());
    EXPECT_EQ(managers->currentScroll, nullptr);

    // A third press must leave the queue alone; queuing the popup again would make its size 2.
    EXPECT_FALSE(CloseOpenPanel()) << "nothing open: nothing to do";
    EXPECT_EQ(managers->popupDictionary.at("Notice").size(), 1u) << "not queued twice";
}

TEST_F(BackKeyTest, DoesNothingWithoutThePools) {
    GameObject::Destroy(managers->gameObject);
    // One tick completes the destruction, after which the instance is null.
    engine.Tick(1.f / 60);
    EXPECT_EQ(Managers::instance, nullptr);
    EXPECT_FALSE(CloseOpenPanel());
}

}  // namespace
}  // namespace app
