// The late game's workers walked for a minute twice from the same start: once every walker
// stepped by the crowd, once with the lone walkers stepping outside it (keeping their corners
// between steps). Counters: how far a worker stood from where the crowd had it, at most and on
// average over the minute (metres), the walks finished in each run, and the share of the lone
// steps that pulled the corners again.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "LateGame.h"
#include "engine/Log.h"
#include "engine/LoneWalker.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

constexpr int kMinute = 3600;
constexpr int kWorkerAgentType = 1;

struct Minute {
    std::vector<std::vector<engine::Vector3>> track;  // per worker, a position each frame
    int arrivals = 0;
};

std::vector<engine::NavMeshAgent*> Workers() {
    std::vector<engine::NavMeshAgent*> workers;
    for (const auto& object : engine::World::Current()->Objects())
        if (auto* agent = object->GetComponent<engine::NavMeshAgent>())
            if (agent->agentTypeID == kWorkerAgentType && agent->isOnNavMesh()) workers.push_back(agent);
    return workers;
}

Minute WalkAMinute(bool alone) {
    engine::NavMeshSurface::loneWalkersStepAlone = alone;
    auto [game, runner] = late_game::Start(late_game::Save("island-village-bench-walkers"));
    const std::vector<engine::NavMeshAgent*> workers = Workers();
    Minute minute{std::vector<std::vector<engine::Vector3>>(workers.size())};
    std::vector<bool> walking(workers.size());
    for (int f = 0; f < kMinute; ++f) {
        runner->Step();
        for (size_t i = 0; i < workers.size(); ++i) {
            minute.track[i].push_back(workers[i]->transform()->position());
            if (walking[i] && !workers[i]->hasPath()) ++minute.arrivals;
            walking[i] = workers[i]->hasPath();
        }
    }
    game->Shutdown();
    engine::Resources::Clear();
    engine::NavMeshSurface::loneWalkersStepAlone = true;
    return minute;
}

void WorkersWalkAsTheCrowdDoes(benchmark::State& state) {
    engine::SetLogQuiet(true);
    for (auto _ : state) {
        const Minute crowd = WalkAMinute(false);
        const long long steps = engine::LoneWalker::StepsTaken(), pulls = engine::LoneWalker::PullsTaken();
        const Minute alone = WalkAMinute(true);
        if (crowd.track.size() != alone.track.size() || crowd.track.empty())
            return state.SkipWithError("the two runs have different workers");
        double most = 0, sum = 0, samples = 0;
        for (size_t i = 0; i < crowd.track.size(); ++i)
            for (size_t f = 0; f < crowd.track[i].size(); ++f) {
                const double apart = engine::Vector3::Distance(crowd.track[i][f], alone.track[i][f]);
                most = std::max(most, apart);
                sum += apart;
                ++samples;
            }
        state.counters["max_deviation_m"] = most;
        state.counters["mean_deviation_m"] = sum / samples;
        state.counters["arrivals_crowd"] = crowd.arrivals;
        state.counters["arrivals_alone"] = alone.arrivals;
        state.counters["workers"] = static_cast<double>(crowd.track.size());
        const long long stepped = engine::LoneWalker::StepsTaken() - steps;
        state.counters["pull_share"] =
            stepped > 0 ? static_cast<double>(engine::LoneWalker::PullsTaken() - pulls) / stepped : 0;
    }
}
BENCHMARK(WorkersWalkAsTheCrowdDoes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
