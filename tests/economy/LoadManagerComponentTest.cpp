/*
 * Runs the persistence component inside a small engine, with frames ticked by hand and a real
 * folder on disk. The fixture registers a scene that creates the component, so loading that scene
 * starts it and loading it again makes a rival copy. Saves are then checked by reading the player
 * file back, after waiting for the writer thread where the save was queued.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace {

using Json = nlohmann::ordered_json;

class LoadManagerComponent : public ::testing::Test {
protected:
    LoadManagerComponent() : engine(engine::EngineOptions{CleanTestDir(), 7}) {
        engine::Platform::OverrideSystemLanguage("Korean");
        // The scene that holds the persistence component, loaded again after a language change.
        engine.scenes().Register(
            "Load", [] { engine::GameObject::Create("LoadManager")->AddComponent<LoadManager>(); });
    }
    // The override is static and would outlast the fixture, so it is cleared for the tests that
    // follow.
    ~LoadManagerComponent() override { engine::Platform::OverrideSystemLanguage(std::nullopt); }

    std::string SavedGold() const {
        return Json::parse(*engine.data().Read(LoadManager::kPlayerFile))["resource"]["format_gold"];
    }
    // Plays whole frames of 1/60 s: 9 s makes 540 ticks, 1.1 s makes 66.
    void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) engine.Tick(1.f / 60);
    }

    engine::Engine engine;
};

TEST_F(LoadManagerComponent, FirstInstanceLoadsAndOutlivesSceneLoads) {
    engine.scenes().LoadImmediately("Load");
    LoadManager* first = LoadManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->player.language, "Korean");
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // This value is in memory alone, so finding 77 after the reload shows that the record was not
    // read from disk again.
    first->player.resource.current_Gold = Amount(77);

    engine.scenes().LoadScene("Load");
    engine.Tick(1.f / 60);
    engine.Tick(1.f / 60);
    // The copy in the reloaded scene gave way; the records in memory are the first one's.
    EXPECT_EQ(LoadManager::instance, first);
    EXPECT_EQ(LoadManager::instance->player.resource.current_Gold, Amount(77));
    int managers = 0;
    engine.world().ForEachLiveComponent(
        [&](engine::Component* c) { managers += dynamic_cast<LoadManager*>(c) != nullptr; });
    EXPECT_EQ(managers, 1);
}

TEST_F(LoadManagerComponent, SavesOnPauseAndEveryIntervalOfPlay) {
    // The setting has to be there before the scene loads, since the component takes its interval
    // from it on starting.
    engine.settings().SetInt(LoadManager::kAutosaveSetting, 10);
    engine.scenes().LoadImmediately("Load");
    LoadManager* m = LoadManager::instance;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->autosaveSeconds, 10.f);

    m->player.resource.current_Gold = Amount(5);
    // 9 s stay below the 10 s interval, so the file still holds the 0 of the first run. The
    // further 1.1 s bring the play time to about 10.1 s and trigger the save.
    Seconds(9);
    m->WaitForSaves();
    EXPECT_EQ(SavedGold(), "0");
    // The autosave's frame only queues the snapshot; the writer thread writes it.
    Seconds(1.1f);
    m->WaitForSaves();
    EXPECT_EQ(SavedGold(), "5");

    // A pause waits for its write.
    m->player.resource.current_Gold = Amount(6);
    engine.Pause(true);
    EXPECT_EQ(SavedGold(), "6");
}

}  // namespace
