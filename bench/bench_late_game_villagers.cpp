// The late game with a crowd: all five islands owned at level 60 with five minions each (25
// workers) and 30 villagers wandering, sitting on the benches and talking, headless, frame by
// frame, with the day and night running and the autoplayer playing. Counters: the median
// update time of a frame, how many seconds of game one second of this machine simulates, and
// the walks (path queries) the navigation serves, per second of game and per second of this
// machine, and how many it could serve in a second on the villagers' surface.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "LateGame.h"
#include "content/villagers/VillagerTemplates.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Navigation.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "ui/UIManager.h"
#include "villagers/Human.h"

namespace {

constexpr int kVillagers = 30;   // three of each of the ten
constexpr float kCrowdReach = 40;  // the extra villagers start within this of the village centre

// How many walks the villagers' surface finds in a second, between random points of the
// villagers' reach: what the navigation could serve, beside what the game asks of it.
double WalksPerSecond(const engine::NavMeshData& mesh) {
    constexpr int kWalks = 4000;
    using Clock = std::chrono::steady_clock;
    auto point = [] {
        return engine::Vector3{engine::Random::Range(-kCrowdReach, kCrowdReach), 0,
                               engine::Random::Range(-kCrowdReach, kCrowdReach)};
    };
    int found = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kWalks; ++i) found += mesh.FindWalk(point(), point()).has_value();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(found);
    return kWalks / seconds;
}

// The twenty more, stood on the walking surface round the village centre and set wandering.
bool AddCrowd(GameManager& manager) {
    const auto& names = content::villagers::CastNames();
    engine::NavMeshSurface* surface = manager.humanSurface;
    if (!surface || !surface->HasMesh()) return false;
    for (int i = static_cast<int>(manager.components.human.size()); i < kVillagers; ++i) {
        engine::GameObject* object = engine::Resources::Instantiate("Human/" + names[i % names.size()]);
        Human* villager = object ? object->GetComponent<Human>() : nullptr;
        if (!villager) return false;
        const engine::Vector3 drawn{engine::Random::Range(-kCrowdReach, kCrowdReach), 0,
                                    engine::Random::Range(-kCrowdReach, kCrowdReach)};
        const auto ground = surface->data()->SamplePosition(drawn, 2 * kCrowdReach);
        if (!ground) return false;
        villager->transform()->SetPosition(*ground);
        if (villager->agent) villager->agent->Warp(*ground);
        manager.components.human.push_back(villager);
        villager->StartState();
    }
    return true;
}

void LateGameVillagersFrame(benchmark::State& state) {
    engine::SetLogQuiet(true);
    // Every character bought: ten villagers come with the save.
    auto [game, runner] = late_game::Start(
        late_game::Save("island-village-bench-late-game-villagers", content::villagers::CastNames()));
    if (!UIManager::instance || !UIManager::instance->Interfaced() || !GameManager::instance)
        state.SkipWithError("the game never got past its title");
    else if (!AddCrowd(*GameManager::instance))
        state.SkipWithError("the villagers could not be placed on the walking surface");
    for (int i = 0; i < 60; ++i) runner->Step();  // the crowd's first walks

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    const double gameStart = engine::Time::time();
    const std::uint64_t walksStart = engine::NavMeshData::WalksAskedFor();
    long long sitting = 0, talking = 0;
    auto wallStart = Clock::now();
    for (auto _ : state) {
        auto before = Clock::now();
        runner->Step();
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
        state.PauseTiming();
        for (const Human* villager : GameManager::instance->components.human) {
            sitting += villager->state == Human::State::SIT;
            talking += villager->state == Human::State::TALK;
        }
        state.ResumeTiming();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double game_s = engine::Time::time() - gameStart;
    const auto walks = static_cast<double>(engine::NavMeshData::WalksAskedFor() - walksStart);
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_frame_us"] = frames[frames.size() / 2];
    state.counters["game_s_per_s"] = game_s / wall;
    state.counters["walks_per_game_s"] = walks / game_s;
    state.counters["walks_per_s"] = walks / wall;
    if (engine::NavMeshSurface* surface = GameManager::instance->humanSurface; surface && surface->HasMesh())
        state.counters["walks_servable_per_s"] = WalksPerSecond(*surface->data());
    state.counters["villagers"] = static_cast<double>(GameManager::instance->components.human.size());
    // The share of villager-frames spent on a bench or in a conversation: the crowd does both.
    const double villagerFrames = static_cast<double>(frames.size()) * kVillagers;
    state.counters["sitting_share"] = static_cast<double>(sitting) / villagerFrames;
    state.counters["talking_share"] = static_cast<double>(talking) / villagerFrames;
    game->Shutdown();
    engine::Resources::Clear();
}

// Five minutes of game: several day and night cycles, many sits and talks.
BENCHMARK(LateGameVillagersFrame)->Iterations(18000)->Unit(benchmark::kMicrosecond);

}  // namespace
