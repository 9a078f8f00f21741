// Baking the walking surfaces of the full map: all five islands owned at level 60, every
// stage merged, five minions each. Counters: the bake on the main thread (BuildNavMesh), and
// for a rebuild off the frame loop (RequestRebuild) the part the main thread pays: copying
// the geometry out when asked, and swapping the new mesh in with its agents.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshSurface.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace {

std::filesystem::path FullMapSave() {
    auto folder = std::filesystem::temp_directory_path() / "island-village-bench-navigation";
    std::filesystem::remove_all(folder);
    engine::Engine engine(engine::EngineOptions{folder / "engine", 1});
    auto* records = engine::GameObject::Create("LoadManager")
                        ->AddComponent<LoadManager>(engine::DataFolder(folder / "data"), "English");
    MapData::Island& islands = records->mapData.island;
    for (int i = 0; i < 5; ++i) {
        islands.Add();
        for (int level = 1; level < 60; ++level) islands.Upgrade(i);
        islands.minionCount[static_cast<std::size_t>(i)] = 5;
    }
    records->Save_Data();
    return folder / "data";
}

struct FullMap {
    std::unique_ptr<engine::Engine> game;
    std::unique_ptr<app::HeadlessRunner> runner;
    engine::NavMeshSurface* surface = nullptr;
};

FullMap Load() {
    engine::SetLogQuiet(true);
    app::Options options;
    options.dataDir = FullMapSave();
    options.seed = 42;
    FullMap map;
    map.game = app::StartGame(options, 1080, 1920);
    map.runner = std::make_unique<app::HeadlessRunner>(*map.game, app::RunLimit{});
    while (engine::Time::time() < 8) map.runner->Step();
    if (GameManager::instance) map.surface = GameManager::instance->aiSurface;
    return map;
}

void Close(FullMap& map) {
    map.runner.reset();
    map.game->Shutdown();
    engine::Resources::Clear();
}

void FullMapBake(benchmark::State& state) {
    FullMap map = Load();
    if (!map.surface) return state.SkipWithError("no workers' surface in the scene");
    double gather = 0, build = 0;
    for (auto _ : state) {
        map.surface->BuildNavMesh();
        gather += map.surface->lastTiming().gather;
        build += map.surface->lastTiming().build;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["gather_ms"] = gather / n;
    state.counters["build_ms"] = build / n;
    state.counters["polygons"] = map.surface->data()->PolygonCount();
    Close(map);
}
BENCHMARK(FullMapBake)->Iterations(10)->Unit(benchmark::kMillisecond);

void RebuildOffTheFrameLoop(benchmark::State& state) {
    FullMap map = Load();
    if (!map.surface) return state.SkipWithError("no workers' surface in the scene");
    double mainThread = 0, build = 0;
    const float climb = map.surface->settings.agentClimb;
    bool higher = false;
    for (auto _ : state) {
        const int before = map.surface->rebuildCount();
        // A rebuild of unchanged input takes the mesh in use: change the input each time.
        higher = !higher;
        map.surface->settings.agentClimb = climb + (higher ? 0.01f : 0.0f);
        map.surface->RequestRebuild();
        while (map.surface->rebuildCount() == before) map.runner->Step();
        const engine::NavMeshSurface::Timing t = map.surface->lastTiming();
        mainThread += t.gather + t.swap;
        build += t.build;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["main_thread_ms"] = mainThread / n;
    state.counters["worker_thread_ms"] = build / n;
    Close(map);
}
BENCHMARK(RebuildOffTheFrameLoop)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
