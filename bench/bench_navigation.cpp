// Baking the walking surfaces of the full map: all five islands owned at level 60, every
// stage merged, five minions each. Counters: the bake on the main thread (BuildNavMesh), the
// bake of both surfaces in tiles of a few sizes (the first, and the one after a house), and
// for a rebuild off the frame loop (RequestRebuild) the part the main thread pays: copying
// the geometry out when asked, and swapping the new mesh in with its agents.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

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
#include "engine/World.h"

namespace {

// Writes the map through a short-lived engine and `LoadManager`, and returns only the data folder.
// That engine is a local, so it is gone before `Load` starts the game's own engine on the same
// data. The folder's name is fixed, so whatever an earlier run left there is removed first.
std::filesystem::path FullMapSave() {
    auto folder = std::filesystem::temp_directory_path() / "island-village-bench-navigation";
    std::filesystem::remove_all(folder);
    engine::Engine engine(engine::EngineOptions{folder / "engine", 1});
    auto* records = engine::GameObject::Create("LoadManager")
                        ->AddComponent<LoadManager>(engine::DataFolder(folder / "data"), "English");
    MapData::Island& islands = records->mapData.island;
    for (int i = 0; i < 5; ++i) {
        islands.Add();
        // Starts at 1, so each island gets 59 upgrades on top of what `Add` gives it.
        for (int level = 1; level < 60; ++level) islands.Upgrade(i);
        islands.minionCount[static_cast<std::size_t>(i)] = 5;
    }
    records->Save_Data();
    return folder / "data";
}

// A running game and the surface under test. `runner` was built on `*game`, so it is declared
// after it and is destroyed first. `surface` is borrowed from the scene and must not be used once
// the game has shut down.
struct FullMap {
    std::unique_ptr<engine::Engine> game;
    std::unique_ptr<app::HeadlessRunner> runner;
    engine::NavMeshSurface* surface = nullptr;
};

// Starts the game on the fresh save and steps it until the game clock reaches 8 seconds. `surface`
// stays null when no `GameManager` exists by then, so callers test it before use.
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

// The order matters: the runner refers to the game, so it goes before the shutdown, and the shared
// resources are cleared last.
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
        // Bakes on the calling thread, so `lastTiming` read straight afterwards belongs to this
        // bake.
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

// The time per iteration includes the whole frames stepped while waiting, so the figures to read
// are the counters, which are summed from the surface's own timing.
void RebuildOffTheFrameLoop(benchmark::State& state) {
    FullMap map = Load();
    if (!map.surface) return state.SkipWithError("no workers' surface in the scene");
    double mainThread = 0, build = 0;
    const float climb = map.surface->settings.agentClimb;
    bool higher = false;
    for (auto _ : state) {
        // Read before the request, so that the wait below ends on the rebuild asked for here.
        const int before = map.surface->rebuildCount();
        // A rebuild of unchanged input takes the mesh in use: change the input each time.
        higher = !higher;
        // Alternates between climb + 0.01 and climb, starting with the higher. Adding to the saved
        // value keeps the setting from drifting over the iterations.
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

// The surfaces' bakes from their geometry alone, by the tiles' side in cells (0: the mesh
// baked whole): a first bake, and the bake that follows a house set down on the workers' way
// (a closed box of 6 by 6 by 4 units), given the mesh in use.
struct SurfaceInput {
    engine::NavMeshGeometry geometry;
    engine::NavMeshBuildSettings settings;
    engine::Vector3 houseAt;
};

// Collects the geometry on the surface's layers and picks the house's spot: the middle of the x
// and z extents, moved to the walkable point found within 60 units, or left as it is if there is
// none. Extents of -20 to 60 in x give 20.
SurfaceInput InputOf(engine::NavMeshSurface& surface) {
    SurfaceInput in{
        engine::NavMeshGeometry::Collect(*engine::World::Current(), surface.layerMask), surface.settings, {}};
    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
    // Vertices are a flat run of x, y, z, so `i % 3` is the axis.
    for (std::size_t i = 0; i < in.geometry.vertices.size(); ++i) {
        low[i % 3] = std::min(low[i % 3], in.geometry.vertices[i]);
        high[i % 3] = std::max(high[i % 3], in.geometry.vertices[i]);
    }
    const engine::Vector3 middle{(low[0] + high[0]) / 2, 0, (low[2] + high[2]) / 2};
    in.houseAt = surface.data()->SamplePosition(middle, 60).value_or(middle);
    return in;
}

// Takes the geometry by value, so the caller's copy stays without the house.
engine::NavMeshGeometry WithHouse(engine::NavMeshGeometry g, engine::Vector3 at) {
    // Taken before the corners are added: they become base + 0 to 3 at the bottom and base + 4 to
    // 7 at the top, in the same order round.
    const int base = g.VertexCount();
    for (float y : {at.y, at.y + 4})
        for (auto [dx, dz] : {std::pair{-3, -3}, {-3, 3}, {3, 3}, {3, -3}})
            g.vertices.insert(g.vertices.end(),
                              {at.x + static_cast<float>(dx), y, at.z + static_cast<float>(dz)});
    // Twelve triangles, two to a face, wound so that their normals point out of the box: 4, 5, 6
    // on the top faces up. With a base of 100 that one becomes 104, 105, 106.
    for (int i : {4, 5, 6, 4, 6, 7, 0, 3, 2, 0, 2, 1, 0, 4, 7, 0, 7, 3,
                  3, 7, 6, 3, 6, 2, 2, 6, 5, 2, 5, 1, 1, 5, 4, 1, 4, 0})
        g.triangles.push_back(base + i);
    return g;
}

// Runs both surfaces through `NavMeshData::Bake` directly, without putting the results into the
// scene.
void NavBake(benchmark::State& state, bool afterOneHouse) {
    FullMap map = Load();
    if (!GameManager::instance || !GameManager::instance->humanSurface)
        return state.SkipWithError("no surfaces");
    // Villagers first, then workers: `ms` is indexed in this order and reported under those names.
    engine::NavMeshSurface* surfaces[] = {GameManager::instance->humanSurface, map.surface};
    std::vector<SurfaceInput> inputs;
    for (engine::NavMeshSurface* surface : surfaces) {
        inputs.push_back(InputOf(*surface));
        inputs.back().settings.tileCells = static_cast<int>(state.range(0));
    }
    std::vector<std::shared_ptr<engine::NavMeshData>> before;
    std::vector<engine::NavMeshGeometry> changed;
    engine::NavMeshBakeStats stats;
    // Prepared outside the timed loop. `before` owns the meshes handed on as raw pointers below
    // and is never replaced, so every iteration bakes the same change from the same starting mesh.
    for (const SurfaceInput& in : inputs) {
        before.push_back(engine::NavMeshData::Bake(in.geometry, in.settings, nullptr, stats));
        changed.push_back(WithHouse(in.geometry, in.houseAt));
    }
    double tiles = 0, baked = 0, polygons = 0, ms[2] = {0, 0};
    for (auto _ : state) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            auto mesh =
                afterOneHouse
                    ? engine::NavMeshData::Bake(changed[i], inputs[i].settings, before[i].get(), stats)
                    : engine::NavMeshData::Bake(inputs[i].geometry, inputs[i].settings, nullptr, stats);
            if (!mesh) return state.SkipWithError("a surface baked nothing");
            ms[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                         .count();
            tiles += stats.tiles;
            baked += stats.tilesBaked;
            polygons += mesh->PolygonCount();
        }
    }
    const double n = static_cast<double>(state.iterations());
    // The sums run over both surfaces, so tiles and polygons are totals for the pair: 20 tiles and
    // 30 tiles would show as 50.
    state.counters["tiles"] = tiles / n;
    state.counters["tiles_baked"] = baked / n;
    state.counters["polygons"] = polygons / n;
    state.counters["villagers_ms"] = ms[0] / n;
    state.counters["workers_ms"] = ms[1] / n;
    Close(map);
}

void NavBakeFirst(benchmark::State& state) {
    NavBake(state, false);
}
void NavBakeAfterOneHouse(benchmark::State& state) {
    NavBake(state, true);
}
// The argument is the tile side in cells that `NavBake` reads through `state.range(0)`. Both
// benchmarks take the same sizes, so their results compare line by line.
BENCHMARK(NavBakeFirst)->Arg(0)->Arg(32)->Arg(48)->Arg(64)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(NavBakeAfterOneHouse)
    ->Arg(0)
    ->Arg(32)
    ->Arg(48)
    ->Arg(64)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
