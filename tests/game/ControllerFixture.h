#pragma once
// The real camera rig over a flat ground, on a 1080 x 1920 screen (the UI's reference size,
// so canvas units are pixels), with helpers that press, drag and lift one pointer (a finger
// or the left mouse button) through engine::Input, one frame per event.
//
// Kept apart from the whole game (support/GameTest.h) on purpose: these cases need to know
// exactly what lies under the pointer (a flat ground at height 0, the boxes and tap targets a
// test places) and a rig at its own default view. In the game scene the HUD takes taps before
// the world does, islands, houses and villagers answer the ray casts, and the title's glide
// moves the view, so a wrong pan or a tap told to the wrong target could pass there unseen.
// The game scene's own tap path is covered on the whole game by GameSceneTapTest.

#include <gtest/gtest.h>

#include <string>

#include "content/rig/CameraRig.h"
#include "editing/Controller.h"
#include "editing/TapTarget.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/PinchCamera.h"
#include "engine/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "production/Builder.h"

enum class PointerKind { Finger, Mouse };

inline std::string ModeName(Controller::CameraMode mode) {
    switch (mode) {
        case Controller::CameraMode::Play:
            return "Play";
        case Controller::CameraMode::Create:
            return "Create";
        case Controller::CameraMode::Change:
            return "Change";
        case Controller::CameraMode::Watch:
            return "Watch";
    }
    return "Unknown";
}

inline std::string PointerName(const testing::TestParamInfo<PointerKind>& info) {
    return info.param == PointerKind::Finger ? "Finger" : "Mouse";
}

// Counts the taps it is given; stands for a villager or a piece of garbage.
class CountingTapTarget : public engine::Component, public TapTarget {
public:
    explicit CountingTapTarget(TapOrder order) : order(order) {}
    TapOrder Order() const override { return order; }
    void OnTapped() override { ++taps; }
    TapOrder order;
    int taps = 0;
};

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class ControllerTest : public EngineTest {
protected:
    ControllerTest() {
        engine::Screen::SetSize(1080, 1920);
        rig = content::BuildCameraRig();
        controller = rig.controller;
        MakeBox("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
        Frames(1);
    }

    engine::GameObject* MakeBox(const std::string& name, engine::Vector3 center, engine::Vector3 size) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition(center);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    // A production house with a full bar on the object: a collect empties the bar.
    Builder* AddHouse(engine::GameObject* o) {
        auto* house = o->AddComponent<Builder>();
        house->info.time = 100;
        house->oBJ.house = o->transform();
        engine::RectTransform* bar = engine::ui::CreateUIObject(o->name + " Bar", o->transform());
        house->oBJ.canvasPositon = bar;
        house->oBJ.time_Fill = bar->gameObject->AddComponent<engine::Image>();
        house->oBJ.time_Fill->SetFillAmount(1);
        return house;
    }
    Builder* MakeHouse(const std::string& name, engine::Vector3 center, engine::Vector3 size) {
        return AddHouse(MakeBox(name, center, size));
    }
    static bool Collected(const Builder* house) { return house->oBJ.time_Fill->fillAmount() == 0; }

    engine::Transform* targetCamera() const { return rig.targetCamera->transform(); }
    engine::Transform* mainVirtualCamera() const { return rig.main_Camera->transform(); }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 s = rig.targetCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The ground point (height 0) the target camera shows at a screen point.
    engine::Vector3 GroundUnder(engine::Vector2 screen) const {
        engine::Ray ray = rig.targetCamera->ScreenPointToRay(screen);
        float enter = 0;
        EXPECT_TRUE(engine::Plane(engine::Vector3::up(), {}).Raycast(ray, enter));
        return ray.GetPoint(enter);
    }

    void Down(engine::Vector2 p) {
        if (pointer == PointerKind::Finger) {
            engine::Input::FingerDown(0, p);
        } else {
            engine::Input::MouseMove(p);
            engine::Input::MouseButton(0, true);
        }
        Frames(1);
    }
    void Move(engine::Vector2 p) {
        if (pointer == PointerKind::Finger)
            engine::Input::FingerMove(0, p);
        else
            engine::Input::MouseMove(p);
        Frames(1);
    }
    void Up(engine::Vector2 p) {
        if (pointer == PointerKind::Finger) {
            engine::Input::FingerUp(0, p);
        } else {
            engine::Input::MouseMove(p);
            engine::Input::MouseButton(0, false);
        }
        Frames(1);
    }
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
    }
    // Down at from, a few moves on the straight line to to, then up at to.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    content::CameraRig rig;
    Controller* controller = nullptr;
    PointerKind pointer = PointerKind::Finger;
};

// The same cases with a finger and with the mouse.
class EitherPointer : public ControllerTest, public testing::WithParamInterface<PointerKind> {
protected:
    EitherPointer() { pointer = GetParam(); }
};
