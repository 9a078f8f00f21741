// The late game, headless, frame by frame: all five islands owned at level 60 with five
// minions each, 25 workers walking and working (from a save written into a fresh data folder,
// so their level stages are merged as on any load), the day and night running and the
// autoplayer playing. Counters: the median update time of a frame,
// and how many seconds of game one second of this machine simulates.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/Autoplayer.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "ui/UIManager.h"

namespace {

constexpr int kIslands = 5;
constexpr int kLevel = 60;
constexpr int kMinions = 5;     // 25 workers walking and working
constexpr double kWarmUp = 15;  // splash, loading, title and the first minute's settling in

std::filesystem::path LateGameSave() {
    auto folder = std::filesystem::temp_directory_path() / "island-village-bench-late-game";
    std::filesystem::remove_all(folder);
    engine::Engine engine(engine::EngineOptions{folder / "engine", 1});
    auto* records = engine::GameObject::Create("LoadManager")
                        ->AddComponent<LoadManager>(engine::DataFolder(folder / "data"), "English");
    MapData::Island& islands = records->mapData.island;
    for (int i = 0; i < kIslands; ++i) {
        islands.Add();
        for (int level = 1; level < kLevel; ++level) islands.Upgrade(i);
        islands.minionCount[static_cast<std::size_t>(i)] = kMinions;
    }
    records->Save_Data();
    return folder / "data";
}

void LateGameFrame(benchmark::State& state) {
    engine::SetLogQuiet(true);
    app::Options options;
    options.dataDir = LateGameSave();
    options.seed = 42;
    auto game = app::StartGame(options, 1080, 1920);
    app::HeadlessRunner runner(*game, {});
    runner.AddAgent(std::make_unique<app::Autoplayer>());
    while (engine::Time::time() < kWarmUp) runner.Step();
    if (!UIManager::instance || !UIManager::instance->Interfaced())
        state.SkipWithError("the game never got past its title");

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    double gameStart = engine::Time::time();
    auto wallStart = Clock::now();
    for (auto _ : state) {
        auto before = Clock::now();
        runner.Step();
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_frame_us"] = frames[frames.size() / 2];
    state.counters["game_s_per_s"] = (engine::Time::time() - gameStart) / wall;
    game->Shutdown();
    engine::Resources::Clear();
}

// Ten minutes of game: several day and night cycles.
BENCHMARK(LateGameFrame)->Iterations(36000)->Unit(benchmark::kMicrosecond);

}  // namespace
