#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/PinchCamera.h"

using namespace engine;

namespace {

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        Image* image = AddImage("Button", {540, 960}, {200, 100});
        button = image->gameObject->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }
    Button* button;
    int clicks = 0;
};

}  // namespace

TEST_F(ButtonTest, ClicksOnceWhenPressedAndReleasedOnIt) {
    Touch({540, 960}, {560, 970});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject);
}

TEST_F(ButtonTest, ReleasingElsewhereDoesNotClick) {
    Touch({540, 960}, {540, 1500});
    EXPECT_EQ(clicks, 0);
    // Pressing elsewhere and releasing on it does not click either.
    Touch({540, 1500}, {540, 960});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NotInteractableDoesNotClick) {
    button->interactable = false;
    Touch({540, 960}, {540, 960});
    button->interactable = true;
    auto* group = canvas->gameObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Touch({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(button->targetGraphic->tint, button->colors.disabledColor);
}

TEST_F(ButtonTest, TintsWhilePressed) {
    auto* graphic = button->targetGraphic;
    Input::FingerDown(0, {540, 960});
    Frames(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(graphic->tint, button->colors.pressedColor);
    Input::FingerUp(0, {540, 960});
    Frames(1);
    EXPECT_EQ(graphic->tint, button->colors.normalColor);
}

TEST_F(ButtonTest, CancelledTouchDoesNotClick) {
    Input::FingerDown(0, {540, 960});
    Frames(1);
    Input::FingerUp(0, {540, 960}, true);
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, MouseClicksWhenNoFingerIsDown) {
    Input::MouseMove({540, 960});
    Input::MouseButton(0, true);
    Frames(1);
    Input::MouseButton(0, false);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADraggedScrollViewTakesThePressBack) {
    ScrollRect* scroll = ui::CreateScrollView("Scroll", canvas->transform(), {600, 600}, {0, 2000});
    scroll->horizontal = false;
    button->transform()->SetParent(scroll->content, true);
    Input::FingerDown(0, {540, 960});
    Frames(1);
    Input::FingerMove(0, {540, 980});
    Frames(1);
    Input::FingerMove(0, {540, 1080});
    Frames(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 100, 1e-3f);
    Input::FingerUp(0, {540, 1080});
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, EventTriggerHearsPointerDownOnTheDownFrame) {
    Image* title = AddImage("Title", {540, 960}, {1080, 1920});
    auto* trigger = title->gameObject->AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    trigger->AddListener(EventTriggerType::PointerDown, [&](const PointerEventData& e) {
        heard.push_back("down");
        EXPECT_EQ(e.position, (Vector2{300, 400}));
    });
    trigger->AddListener(EventTriggerType::PointerUp,
                         [&](const PointerEventData&) { heard.push_back("up"); });
    trigger->AddListener(EventTriggerType::PointerClick,
                         [&](const PointerEventData&) { heard.push_back("click"); });

    Input::FingerDown(0, {300, 400});
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"down"}));
    Input::FingerUp(0, {300, 400});
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UiTest, EventTriggerWithoutListenersLetsTheEventThrough) {
    Image* panel = AddImage("Panel", {540, 960}, {400, 400});
    auto* button = panel->gameObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Image* label = AddImage("Label", {540, 960}, {100, 100}, panel->transform());
    auto* trigger = label->gameObject->AddComponent<EventTrigger>();
    trigger->On(EventTriggerType::Drag);  // an entry with no listener takes nothing
    Touch({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST(SliderTest, ValueIsClampedAndRoundedWithWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4}, {0, 10, true, 2.5f, 2},
        {0, 10, true, 12.7f, 10},    {5, 15, false, 1, 5},   {-10, -2, true, -4.5f, -4},
    };
    Engine engine(EngineOptions{std::filesystem::path(ISLAND_TEST_TMP) / "SliderTest", 1});
    Slider* slider = GameObject::Create("Slider")->AddComponent<Slider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.min << ", " << c.max << "] whole " << c.whole << " set " << c.set);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
    }
}

TEST_F(UiTest, SliderNotifiesChangesAndMovesItsFill) {
    Slider* slider = ui::CreateSlider("Slider", canvas->transform(), {500, 40});
    slider->transform()->SetPosition({540, 960, 0});
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.75f);

    // A press on the bar puts the value under the finger: a fifth of the way along.
    Input::FingerDown(0, {290 + 100, 960});
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.2f, 1e-4f);
}

TEST_F(UiTest, ScrollViewDragsClampsAndReportsItsPosition) {
    ScrollRect* scroll = ui::CreateScrollView("Scroll", canvas->transform(), {600, 500}, {0, 1500});
    scroll->transform()->SetPosition({540, 960, 0});
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);

    // The drag starts past the threshold; from there the content follows the finger.
    Input::FingerDown(0, {540, 900});
    Frames(1);
    Input::FingerMove(0, {540, 920});
    Frames(1);
    Input::FingerMove(0, {540, 1220});
    Frames(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.7f, 1e-4f);

    // Far past the end it stops at the bottom of the content.
    Input::FingerMove(0, {540, 3000});
    Frames(1);
    Input::FingerUp(0, {540, 3000});
    Frames(30);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 1000, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(UiTest, ScrollViewGlidesOnAfterAFlingAndSettles) {
    ScrollRect* scroll = ui::CreateScrollView("Scroll", canvas->transform(), {600, 500}, {0, 5000});
    scroll->transform()->SetPosition({540, 960, 0});
    scroll->horizontal = false;
    Input::FingerDown(0, {540, 900});
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        Input::FingerMove(0, {540, 900.f + 40.f * static_cast<float>(i)});
        Frames(1);
    }
    Input::FingerUp(0, {540, 1140});
    Frames(1);
    float released = scroll->content->anchoredPosition().y;
    Frames(10);
    float gliding = scroll->content->anchoredPosition().y;
    EXPECT_GT(gliding, released + 10);
    Frames(600);
    EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
    EXPECT_LE(scroll->content->anchoredPosition().y, 4500 + 1e-3f);
}

TEST_F(UiTest, TheWheelOverAScrollViewScrollsItAndLeavesTheZoom) {
    ScrollRect* scroll = ui::CreateScrollView("Scroll", canvas->transform(), {600, 500}, {0, 5000});
    scroll->transform()->SetPosition({540, 960, 0});
    scroll->horizontal = false;
    auto* pinch = GameObject::Create("rig")->AddComponent<PinchCamera>();
    pinch->zoom = 100;

    Input::MouseMove({540, 960});
    Input::MouseWheel(-1);
    Frames(1);
    EXPECT_EQ(pinch->zoom, 100);
    EXPECT_NE(scroll->content->anchoredPosition().y, 0);

    Input::MouseMove({540, 1700});  // beside the list: the wheel zooms again
    Input::MouseWheel(-1);
    Frames(1);
    EXPECT_NEAR(pinch->zoom, 110, 1e-3f);
}
