#pragma once
// A screen of 1080 x 1920 pixels (the reference resolution, so canvas units are pixels), a
// screen-space canvas and an event system, and helpers to put images on it and to touch it.

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

class UiTest : public EngineTest {
protected:
    UiTest() {
        engine::Screen::SetSize(1080, 1920);
        canvas = engine::ui::CreateCanvas("Canvas");
        events = engine::ui::CreateEventSystem();
    }
    ~UiTest() override { engine::Canvas::SetWorldCamera({}); }

    // An image centred at a screen point (canvas units are pixels here).
    engine::Image* AddImage(const char* name, engine::Vector2 center, engine::Vector2 size,
                            engine::Transform* parent = nullptr) {
        engine::RectTransform* rect = engine::ui::CreateUIObject(name, parent ? parent : canvas->transform());
        rect->SetSizeDelta(size);
        rect->SetPosition({center.x, center.y, 0});
        return rect->gameObject->AddComponent<engine::Image>();
    }

    std::vector<engine::GameObject*> HitsAt(engine::Vector2 p) {
        std::vector<engine::GameObject*> out;
        for (const auto& hit : engine::EventSystem::RaycastAll(p)) out.push_back(hit.gameObject);
        return out;
    }

    void Touch(engine::Vector2 down, engine::Vector2 up) {
        engine::Input::FingerDown(0, down);
        Frames(1);
        engine::Input::FingerMove(0, up);
        Frames(1);
        engine::Input::FingerUp(0, up);
        Frames(1);
    }

    engine::Canvas* canvas;
    engine::EventSystem* events;
};
