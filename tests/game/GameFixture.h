/*
 * Puts together a small scene in the constructor and then lets a test move time forward by hand.
 * Nothing runs between calls: Seconds and Frames tick the engine in fixed steps of a sixtieth of a
 * second, so timings do not depend on the speed of the machine. Tests reach the saved balances
 * through Player and the screen through the HUD pointer, both set before the test body begins.
 */
#pragma once
// A running engine with what the pools and the fly-ins stand on: a persistence component in a
// clean temporary folder, a main camera, and the real HUD component on a small screen canvas
// (pool and popup parents, the three icons, the gold and happiness texts, the fade image).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/LoadManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/TestSupport.h"
#include "ui/UIManager.h"

// A clean temporary folder for this test, told apart by part.
inline std::filesystem::path CleanGameDir(const char* part) {
    return CleanTestFolder("game", part);
}

class GameTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    // The engine is built in the initialiser list, so it exists before the body creates the first
    // object. It gets a different folder from the saved data, which keeps the two apart.
    GameTest() : engine(engine::EngineOptions{CleanGameDir("engine"), 1234}) {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* persistence = engine::GameObject::Create("LoadManager");
        load = persistence->AddComponent<LoadManager>(engine::DataFolder(CleanGameDir("data")), "English");
        camera = MakeCamera();
        hud = MakeHud();
    }

    // A three-quarter camera looking down at the origin from 20 units away.
    static engine::Camera* MakeCamera() {
        // The rotation has to be set before the position, because the position is taken from the
        // forward direction. Stepping back 20 units along it leaves the origin in the middle of
        // the view.
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform()->SetEulerAngles({45, -225, 0});
        object->transform()->SetPosition(object->transform()->forward() * -20.f);
        return object->AddComponent<engine::Camera>();
    }

    static engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 at,
                                       engine::Vector2 size) {
        engine::RectTransform* rect = engine::ui::CreateUIObject(name, parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    static engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 at) {
        return Rect(name, parent, at, {200, 60})->gameObject->AddComponent<engine::Text>();
    }

    // The component is added first and its references are filled in afterwards. That works because
    // no tick happens until the constructor is done. The fade image sits under the popup parent
    // and starts switched off.
    UIManager* MakeHud() {
        engine::Canvas* canvas = engine::ui::CreateCanvas("HUD");
        engine::Transform* root = canvas->transform();
        engine::RectTransform* pools = engine::ui::CreateUIObject("Pool Parent", root);
        engine::ui::Stretch(pools);
        engine::RectTransform* popups = engine::ui::CreateUIObject("Popup Parent", root);
        engine::ui::Stretch(popups);
        engine::RectTransform* fade = engine::ui::CreateUIObject("Fade", popups);
        engine::ui::Stretch(fade);
        fadeImg = fade->gameObject->AddComponent<engine::Image>();
        fade->gameObject->SetActive(false);

        auto* ui = canvas->gameObject->AddComponent<UIManager>();
        UIManager::Resource_UI& r = ui->resource_UI;
        r.poolParent = pools;
        r.popupParent = popups;
        r.gold_Icon = Rect("Gold Icon", root, {-400, 880}, {90, 90});
        r.current_Gold = Label("Gold Text", root, {-250, 880});
        r.happiness_Icon = Rect("Happiness Icon", root, {0, 880}, {90, 90});
        r.current_Happiness = Label("Happiness Text", root, {150, 880});
        r.ticket_Icon = Rect("Ticket Icon", root, {400, 880}, {90, 90});
        return ui;
    }

    // Adding a half rounds to the nearest frame, so 0.98 s is 58.8 and runs 59 frames. Plain
    // truncation could lose a frame whenever the float product falls just short of a whole number.
    void Seconds(float seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }

    // A reference into the live record, so changes made by the game show up here and a test can
    // set balances through it.
    PlayerData::Resource& Player() { return load->player.resource; }

    // Declared before the pointers, which do not own what they point to; the constructor fills
    // them once the engine is up.
    engine::Engine engine;
    LoadManager* load = nullptr;
    engine::Camera* camera = nullptr;
    engine::Image* fadeImg = nullptr;
    UIManager* hud = nullptr;
};
