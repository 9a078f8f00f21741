#pragma once
// The real game scene, headless, loaded as the app loads it, over a persistence component in a
// clean folder. The test sets up the saved game first (Own, island numbers), then Start()
// loads the scene and runs its first frame, in which the game manager starts and the HUD
// comes in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/SceneBoot.h"
#include "economy/scene/GameManager.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "production/Builder.h"
#include "support/TestSupport.h"
#include "ui/UIManager.h"
#include "ui/UpgradePanel.h"

using SceneErrors = ErrorLines;

inline std::filesystem::path CleanSceneDir(const char* part) {
    return CleanTestFolder("scene", part);
}

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    GameSceneTest() : engine(engine::EngineOptions{CleanSceneDir("engine"), 77}) {
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject* persistence = engine::GameObject::Create("LoadManager");
        load = persistence->AddComponent<LoadManager>(engine::DataFolder(CleanSceneDir("data")), "English");
    }

    // The saved game owns the first n islands (fresh from the balance table).
    void Own(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Map().Add());
    }

    // Loads the game scene as the app does; the game manager starts on the first frame.
    void Build() {
        content::RegisterGameContent(engine);
        engine.scenes().LoadImmediately(content::kGameScene);
        manager = GameManager::instance;
        ASSERT_NE(manager, nullptr);
        panel = manager->components.upgradePanel;
        ASSERT_NE(panel, nullptr);
    }
    // Builds the scene and runs its first frame.
    void Start() {
        Build();
        Frames(1);
        // Coins fly into the HUD's gold icon, so the HUD must be in: do the title's hand-over
        // when no title screen has done it.
        if (!UIManager::instance->Interfaced()) content::SceneBoot::HandOverToHud();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    MapData::Island& Map() { return load->mapData.island; }
    PlayerData::Resource& Player() { return load->player.resource; }
    Amount& Gold() { return Player().current_Gold; }
    Builder* House(int i) { return manager->island[static_cast<std::size_t>(i)].builder; }
    float Fill(int i) { return House(i)->oBJ.time_Fill->fillAmount(); }

    // Ticks until island i's bar is full; false if it never fills within the time given.
    bool UntilFull(int i, float seconds = 30) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (Fill(i) == 1) return true;
            Frames(1);
        }
        return Fill(i) == 1;
    }

    engine::Engine engine;
    LoadManager* load = nullptr;
    UpgradePanel* panel = nullptr;
    GameManager* manager = nullptr;
};
