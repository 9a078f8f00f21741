#pragma once
// The game as the app starts it, in process and headless: app::StartGame over a clean data
// folder (the real content, the splash that makes the records), then the game scene. For the
// test programs that link the app (tests/game, tests/app).
//
// The constructor stops at the splash, nothing ticked yet, so a test can shape the records
// (islands, gold, settings) the game scene will load with. Start() then runs the splash and
// the loading screen (about 4 s) and the game scene's first frame. The title is left out
// unless asked for: then the scene's start-up hands the screen to the HUD on that first
// frame, as the title's tap would; with `title` the HUD waits for its tap.
// Time runs in steps of 1/60 s, as the headless runner steps it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "content/GameContent.h"
#include "content/hud/HudContent.h"
#include "content/scene/SceneLighting.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "production/Builder.h"
#include "support/TestSupport.h"
#include "ui/CreateMode.h"
#include "ui/PlayMode.h"
#include "ui/TitleEffect.h"
#include "ui/UIManager.h"
#include "ui/UpgradePanel.h"

// What the engine is started with: the screen (an upright phone by default) and the seed.
// `files` are written in the clean data folder first, as a player's earlier run left them.
struct GameBoot {
    int width = 1080;
    int height = 1920;
    std::uint64_t seed = 77;
    std::vector<std::pair<std::string, std::string>> files = {};  // name, text
};

// How the game scene opens; the records' parts apply to the saved game before it loads.
struct GameStart {
    int islands = 0;                  // owned islands, fresh from the balance table
    std::optional<Amount> gold = {};  // the player's gold; empty: the saved game's
    bool night = false;               // the stored night start (Debug_StartAtNight)
    bool title = false;               // keep the title overlay: the HUD comes on its tap
    std::vector<std::pair<std::string, int>> settings = {};  // stored settings, as the player left them
};

class GameTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    explicit GameTest(GameBoot boot = {}) : owner(Boot(boot)), engine(*owner) {}
    ~GameTest() override {
        owner.reset();
        // The templates are process-wide: the next test registers its own.
        engine::Resources::Clear();
        engine::Platform::OverrideSystemLanguage(std::nullopt);
    }

    // Applies `start` and runs the way in, the splash and the loading screen, until the game
    // scene is built; its first frame, in which the game manager starts, is the next one.
    // A game that does not come up ends the test there, the failure saying why.
    void Build(const GameStart& start = {}) {
        BuildScene(start);
        if (HasFatalFailure()) throw std::runtime_error("the game scene did not come up");
    }
    // Builds the scene and runs its first frame: without the title, the HUD is in after it.
    void Start(const GameStart& start = {}) {
        Build(start);
        Frames(1);
    }

    // ---- time ----
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kStep);
    }
    // The nearest whole number of frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Steps until the condition holds; false if it still does not after `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, double limit = 20) {
        for (int i = 0; i < limit * 60; ++i) {
            if (done()) return true;
            engine.Tick(kStep);
        }
        return done();
    }

    // ---- the touch input: one finger, one frame an event ----
    void FingerTap(engine::Vector2 at) {
        engine::Input::FingerDown(0, at);
        Frames(1);
        engine::Input::FingerUp(0, at);
        Frames(1);
    }
    // The title's overlay, while it is there.
    static TitleEffect* Title() {
        engine::GameObject* object = engine::GameObject::Find(UIManager::titleEffect);
        return object ? object->GetComponent<TitleEffect>() : nullptr;
    }
    static bool HudIn() { return UIManager::instance && UIManager::instance->Interfaced(); }

    // ---- the records ----
    LoadManager& Records() { return *LoadManager::instance; }
    MapData::Island& Map() { return Records().mapData.island; }
    PlayerData::Resource& Player() { return Records().player.resource; }
    Amount& Gold() { return Player().current_Gold; }
    // The saved game owns the first n islands more (fresh from the balance table).
    void Own(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Map().Add()) << "island " << i;
    }

    // ---- the HUD ----
    // A layout of the game's HUD by its name ("Play", "Create", "Change", "Watch").
    UIManager::UIMode& Layout(const std::string& name) {
        for (auto& layout : hud->modes)
            if (layout.name == name) return layout;
        throw std::runtime_error("no layout " + name);
    }
    bool Shown(const std::string& name) { return Layout(name).ui_Parent->activeSelf(); }
    // The parts of the game scene's HUD its content hands out when it builds one, found in the
    // HUD's tree by the names the content gives them.
    content::Hud GameHud() {
        content::Hud parts;
        parts.manager = hud;
        parts.canvas = hud->gameObject->GetComponent<engine::Canvas>();
        parts.playPanel =
            dynamic_cast<engine::RectTransform*>(Layout(UIManager::play).ui_Parent->transform());
        parts.playMode = Layout(UIManager::play).ui_Parent->GetComponent<PlayMode>();
        parts.createMode = Layout(UIManager::create).botUI->gameObject->GetComponent<CreateMode>();
        parts.fade = ImageNamed(hud->transform(), "Fade");
        if (parts.playMode) parts.build = ButtonAt(parts.playMode->r_Mid, "Build");
        parts.closeBuild = ButtonAt(Layout(UIManager::create).topUI, "Close");
        parts.changeBack = ButtonAt(Layout(UIManager::change).botUI, "Back");
        parts.watchInfo = ButtonAt(Layout(UIManager::watch).botUI, "Info Button");
        parts.screenShot = ButtonAt(Layout(UIManager::watch).botUI, "ScreenShot Button");
        parts.watchBack = ButtonAt(Layout(UIManager::watch).botUI, "Back");
        if (parts.createMode)
            for (engine::Image* tab : parts.createMode->category)
                parts.tabs.push_back(tab->gameObject->GetComponent<engine::Button>());
        return parts;
    }

    // ---- the scene ----
    static const std::string& ActiveScene() {
        return engine::SceneManager::Current()->GetActiveScene()->name;
    }
    // The house of island i (0 to 4), owned or not.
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

    std::unique_ptr<engine::Engine> owner;
    engine::Engine& engine;
    GameManager* manager = nullptr;
    UpgradePanel* panel = nullptr;
    UIManager* hud = nullptr;

private:
    static engine::Button* ButtonAt(engine::Transform* parent, std::string_view name) {
        engine::Transform* found = parent ? parent->Find(name) : nullptr;
        return found ? found->gameObject->GetComponent<engine::Button>() : nullptr;
    }
    // The first image of that name anywhere under root.
    static engine::Image* ImageNamed(engine::Transform* root, std::string_view name) {
        for (engine::Transform* child : root->Children()) {
            if (child->gameObject->name == name)
                if (auto* image = child->gameObject->GetComponent<engine::Image>()) return image;
            if (engine::Image* found = ImageNamed(child, name)) return found;
        }
        return nullptr;
    }

    static std::unique_ptr<engine::Engine> Boot(const GameBoot& boot) {
        // The records' first-run language follows the device's: pin it.
        engine::Platform::OverrideSystemLanguage("English");
        engine::Resources::Clear();  // whatever an earlier test left registered
        app::Options options;
        options.dataDir = CleanTestFolder("game");
        for (const auto& [name, text] : boot.files) std::ofstream(options.dataDir / name) << text;
        options.seed = boot.seed;
        return app::StartGame(options, boot.width, boot.height);
    }

    void BuildScene(const GameStart& start) {
        Apply(start);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == content::kGameScene; }))
            << "the splash and the loading screen never led to the game scene";
        manager = GameManager::instance;
        ASSERT_NE(manager, nullptr);
        panel = manager->components.upgradePanel;
        ASSERT_NE(panel, nullptr);
        hud = UIManager::instance;
        ASSERT_NE(hud, nullptr);
    }

    void Apply(const GameStart& start) {
        ASSERT_NE(LoadManager::instance, nullptr) << "the splash made no records";
        Own(start.islands);
        if (start.gold) Gold() = *start.gold;
        if (start.night) engine.settings().SetInt(content::kStartAtNightKey, 1);
        for (const auto& [key, value] : start.settings) engine.settings().SetInt(key, value);
        // No title: the scene's start-up hands over to the HUD at once, as it does whenever no
        // title is registered. The title is the only template the boot registers.
        if (!start.title) DropTheTitle();
    }
    static void DropTheTitle() {
        std::vector<std::string> registered = engine::Resources::PathsUnder("");
        ASSERT_EQ(registered, std::vector<std::string>{UIManager::titleEffect})
            << "the boot registers more than the title: leave those in";
        engine::Resources::Clear();
    }
};
