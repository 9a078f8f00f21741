#pragma once
// The real HUD content on a 1080 x 1920 screen over a fresh engine, with the player record of a
// LoadManager in the test's data folder and a main camera to cull with. Time runs through
// engine.Tick at 60 frames a second.

#include <string>
#include <string_view>
#include <vector>

#include "content/hud/HudContent.h"
#include "economy/LoadManager.h"
#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/TestSupport.h"
#include "ui/UIManager.h"

class HudTest : public EngineTest {
protected:
    HudTest() {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
    }

    // The records are read when the LoadManager wakes: write a save before calling this.
    void StartRecords() { records = engine::GameObject::Create("LoadManager")->AddComponent<LoadManager>(); }

    void BuildHud() {
        if (!records) StartRecords();
        hud = content::BuildHud(content::HudStyle::Load(content::HudStyle::DefaultFile(), "English"));
        manager = hud.manager;
    }

    // Builds the layouts and lets the first slide-in finish.
    void Interface() {
        manager->Get_Interface();
        Seconds(0.5f);
    }

    // Frames until the clock has moved on by at least `seconds`.
    void Seconds(float seconds) {
        double end = engine::Time::time() + seconds - 1e-6;
        while (engine::Time::time() < end) engine.Tick(kStep);
    }

    PlayerData::Resource& Resource() { return records->player.resource; }

    UIManager::UIMode& Layout(const std::string& name) {
        for (auto& layout : manager->modes)
            if (layout.name == name) return layout;
        throw std::runtime_error("no layout " + name);
    }
    bool Shown(const std::string& name) { return Layout(name).ui_Parent->activeSelf(); }

    static unsigned UiBit() { return 1u << engine::LayerMask::NameToLayer(UIManager::uiLayer); }
    bool CameraSeesUi() const { return (static_cast<unsigned>(camera->cullingMask.value) & UiBit()) != 0; }

    // The text each time it changed while time ran for `seconds`, the first one included.
    struct Change {
        double time;
        std::string text;
    };
    std::vector<Change> Watch(engine::Text* text, float seconds) {
        std::vector<Change> changes{{engine::Time::time(), text->text}};
        double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            engine.Tick(kStep);
            if (text->text != changes.back().text) changes.push_back({engine::Time::time(), text->text});
        }
        return changes;
    }
    static std::vector<std::string> Texts(const std::vector<Change>& changes) {
        std::vector<std::string> out;
        for (const auto& c : changes) out.push_back(c.text);
        return out;
    }

    engine::Camera* camera = nullptr;
    LoadManager* records = nullptr;
    content::Hud hud;
    UIManager* manager = nullptr;
};
