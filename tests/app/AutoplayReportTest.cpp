// The autoplayer and the run report: the real game from the splash, headless, over a saved
// game that owns a few islands.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/HeadlessRunner.h"
#include "app/PlayReport.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PinchCamera.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/GameProcess.h"
#include "support/GameTest.h"
#include "ui/UIManager.h"

namespace app {
namespace {

using testing_support::FreshTempFolder;
using testing_support::ReadText;
using testing_support::RunGame;

// A saved game that owns the first `islands` islands, fresh from the balance table.
void WriteSave(const std::filesystem::path& folder, int islands) {
    engine::Engine engine(engine::EngineOptions{folder / "engine", 1});
    auto* records = engine::GameObject::Create("LoadManager")
                        ->AddComponent<LoadManager>(engine::DataFolder(folder), "English");
    for (int i = 0; i < islands; ++i) ASSERT_TRUE(records->mapData.island.Add());
    ASSERT_TRUE(records->Save_Data());
    // A game with islands bought is past the tutorial.
    std::ofstream(folder / "settings.json") << R"({"Tutorial_Clear": 1, "Tutorial_Level": 4})";
}

TEST(RunReport, TheSameSeedGivesTheSameBytes) {
    auto folder = FreshTempFolder("report-same-seed");
    std::vector<std::string> reports;
    for (const char* run : {"first", "second"}) {
        auto data = folder / run;
        WriteSave(data, 2);
        auto file = folder / (std::string(run) + ".json");
        auto result = RunGame({"--headless", "--seconds", "90", "--autoplay", "--seed", "11", "--report",
                               file.string(), "--data-dir", data.string()},
                              folder);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(
            result.out.rfind("island_village: 90 s of game time in 5400 frames, seed 11, autoplay\n", 0), 0u)
            << result.out;
        reports.push_back(ReadText(file));
    }
    ASSERT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);

    auto json = nlohmann::json::parse(reports[0]);
    EXPECT_EQ(json["seed"], 11);
    EXPECT_EQ(json["samples"].size(), 10u) << "0 s and every 10 s to 90 s";
    EXPECT_EQ(json["samples"][3]["time"], 30.0);
    const auto& last = json["final"];
    EXPECT_EQ(last["levels"].size(), 2u);
    EXPECT_GT(last["taps"].get<int>(), 10);
    EXPECT_GT(last["collects"].get<int>(), 5);
    EXPECT_GT(last["upgrades"].get<int>(), 0);
    EXPECT_NE(last["goldPerSecond"], "0");
}

TEST(RunReport, ABadReportPathFailsTheRunAndSaysSo) {
    auto folder = FreshTempFolder("report-bad-path");
    auto result =
        RunGame({"--headless", "--frames", "10", "--report", (folder / "no" / "such" / "r.json").string(),
                 "--data-dir", (folder / "data").string()},
                folder);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot write the report"), std::string::npos) << result.err;
}

// In the same process, to look at the game as the autoplayer leaves it: the whole way in, the
// title included, over a saved game that owns the first island.
class AutoplayTest : public GameTest {
protected:
    AutoplayTest() : GameTest({.width = 540, .height = 960, .seed = 3}) {}
    void SetUp() override {
        Own(1);
        engine.settings().SetInt("Tutorial_Clear", 1);  // a game with an island is past the tutorial
    }

    // Runs the game for seconds with a report sampled every `every` seconds (and the autoplayer),
    // leaving the engine up to be looked at.
    PlayReport& Play(double seconds, double every, bool autoplay = true) {
        runner.emplace(engine, RunLimit{std::nullopt, seconds});
        auto report = std::make_unique<PlayReport>(std::filesystem::path{}, every, 3, autoplay, nullptr);
        PlayReport* seen = report.get();
        runner->AddAgent(std::move(report));
        if (autoplay) runner->AddAgent(std::make_unique<Autoplayer>(&seen->tally()));
        while (engine::Time::time() < seconds) runner->Step();
        seen->Finish(engine);
        return *seen;
    }

    std::optional<HeadlessRunner> runner;
};

TEST_F(AutoplayTest, CollectsFullHousesAndBuysUpgradesThroughTheTouchInput) {
    PlayReport& report = Play(60, 10);
    const PlaySample& last = report.samples().back();
    ASSERT_NE(UIManager::instance, nullptr);
    EXPECT_TRUE(UIManager::instance->Interfaced()) << "it tapped the title";
    ASSERT_EQ(last.levels.size(), 1u);
    EXPECT_EQ(last.levels[0], 1 + last.tally.upgrades);
    EXPECT_GT(last.tally.upgrades, 0);
    EXPECT_GT(last.tally.collects, 5) << "a five-second house, collected by hand for about 55 s";
    EXPECT_EQ(LoadManager::instance->player.resource.current_Gold.ToString(), last.gold);
    engine::PinchCamera* pinch = GameManager::instance->cam.pinchCamera;
    EXPECT_FLOAT_EQ(pinch->zoom, pinch->zoomMax) << "it zoomed out with the wheel";
}

TEST_F(AutoplayTest, WithoutAutoplayNothingIsTappedAndTheTitleStays) {
    PlayReport& report = Play(30, 10, false);
    const PlaySample& last = report.samples().back();
    EXPECT_EQ(last.tally.taps, 0);
    EXPECT_EQ(last.tally.collects, 0);
    EXPECT_FALSE(UIManager::instance->Interfaced());
    std::vector<double> times;
    for (const auto& s : report.samples()) times.push_back(s.time);
    EXPECT_EQ(times, (std::vector<double>{0, 10, 20, 30}));
}

}  // namespace
}  // namespace app
