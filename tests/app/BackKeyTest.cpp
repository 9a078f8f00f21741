#include <gtest/gtest.h>

#include "app/BackKey.h"
#include "app/RunGame.h"
#include "economy/Managers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/UiFactory.h"

namespace app {
namespace {

using DarazaZorude::Managers;
using engine::GameObject;

struct Panel : engine::Component, DarazaZorude::PooledPanel {
    void Active() override {}
};

class BackKeyTest : public ::testing::Test {
protected:
    BackKeyTest()
        : engine(engine::EngineOptions{
              testing_support::FreshTempFolder(std::string("back-key-") +
                                               testing::UnitTest::GetInstance()->current_test_info()->name()),
              1}) {
        // No HUD here: the pools say so on every panel; that is not what this is about.
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
        for (const char* path : {"Popup/Notice", "Scroll/Upgrade List"})
            engine::Resources::Register(path, [](engine::Transform* parent) {
                GameObject* object = engine::ui::CreateUIObject("made", parent)->gameObject;
                object->SetActive(false);
                object->AddComponent<Panel>();
                return object;
            });
        managers = GameObject::Create("Managers")->AddComponent<Managers>();
        managers->popups = {{"Notice"}};
        managers->scroll_UI = {{"Upgrade List"}};
        managers->Init();
    }
    ~BackKeyTest() override {
        engine::Resources::Clear();
        engine::SetLogSink({});
    }

    GameObject* Popup() { return managers->SpwanPopup<Panel>("Notice")->gameObject; }
    GameObject* Scroll() {
        managers->SpawnScroll("Upgrade List");
        return managers->currentScroll;
    }

    engine::Engine engine;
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

    EXPECT_FALSE(CloseOpenPanel()) << "nothing open: nothing to do";
    EXPECT_EQ(managers->popupDictionary.at("Notice").size(), 1u) << "not queued twice";
}

TEST_F(BackKeyTest, DoesNothingWithoutThePools) {
    GameObject::Destroy(managers->gameObject);
    engine.Tick(1.f / 60);
    EXPECT_EQ(Managers::instance, nullptr);
    EXPECT_FALSE(CloseOpenPanel());
}

}  // namespace
}  // namespace app
