// The late game's workers walked for a minute (and for an hour) twice from the same start:
// once every walker stepped by the crowd, once with the lone walkers stepping outside it
// (keeping their corners between steps). Counters: how far a worker stood from where the crowd
// had it, at most and on average over the run (metres), the game seconds until some worker
// first stood a millimetre apart (the run's length if none did), the walks finished in each
// run, and the share of the lone steps that pulled the corners again. A second case plays the
// late game with the villagers twice, with and without standing agents sitting out the crowd's
// step (see below).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "LateGame.h"
#include "content/villagers/VillagerTemplates.h"
#include "engine/Log.h"
#include "engine/LoneWalker.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

constexpr int kWorkerAgentType = 1;
constexpr float kApart = 0.001f;

struct Tracks {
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

Tracks Walk(int frames, bool alone) {
    engine::NavMeshSurface::loneWalkersStepAlone = alone;
    auto [game, runner] = late_game::Start(late_game::Save("island-village-bench-walkers"));
    const std::vector<engine::NavMeshAgent*> workers = Workers();
    Tracks run{std::vector<std::vector<engine::Vector3>>(workers.size())};
    std::vector<bool> walking(workers.size());
    for (int f = 0; f < frames; ++f) {
        runner->Step();
        for (size_t i = 0; i < workers.size(); ++i) {
            run.track[i].push_back(workers[i]->transform()->position());
            if (walking[i] && !workers[i]->hasPath()) ++run.arrivals;
            walking[i] = workers[i]->hasPath();
        }
    }
    game->Shutdown();
    engine::Resources::Clear();
    engine::NavMeshSurface::loneWalkersStepAlone = true;
    return run;
}

void WorkersWalkAsTheCrowdDoes(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const int frames = static_cast<int>(state.range(0)) * 3600;
    for (auto _ : state) {
        const Tracks crowd = Walk(frames, false);
        const long long steps = engine::LoneWalker::StepsTaken(), pulls = engine::LoneWalker::PullsTaken();
        const Tracks alone = Walk(frames, true);
        if (crowd.track.size() != alone.track.size() || crowd.track.empty())
            return state.SkipWithError("the two runs have different workers");
        double most = 0, sum = 0, samples = 0;
        size_t firstApart = static_cast<size_t>(frames);
        for (size_t i = 0; i < crowd.track.size(); ++i)
            for (size_t f = 0; f < crowd.track[i].size(); ++f) {
                const double apart = engine::Vector3::Distance(crowd.track[i][f], alone.track[i][f]);
                most = std::max(most, apart);
                sum += apart;
                ++samples;
                if (apart > kApart) firstApart = std::min(firstApart, f);
            }
        state.counters["max_deviation_m"] = most;
        state.counters["mean_deviation_m"] = sum / samples;
        state.counters["first_apart_s"] = static_cast<double>(firstApart) / 60;
        state.counters["arrivals_crowd"] = crowd.arrivals;
        state.counters["arrivals_alone"] = alone.arrivals;
        state.counters["workers"] = static_cast<double>(crowd.track.size());
        const long long stepped = engine::LoneWalker::StepsTaken() - steps;
        state.counters["pull_share"] =
            stepped > 0 ? static_cast<double>(engine::LoneWalker::PullsTaken() - pulls) / stepped : 0;
    }
}
// Minutes of game after the warm-up.
BENCHMARK(WorkersWalkAsTheCrowdDoes)->Arg(1)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

// The late game with every character bought (the workers and ten villagers, who steer round
// one another) played twice from the same start: once with every standing agent stepped by
// the crowd, once with those whose step would change nothing sitting it out. Counters: how far
// any agent stood from where it stood in the first run (metres, at most: nothing but 0 is
// right), the steps sat out a frame, the agents, and the lone walkers' corridors tidied by
// themselves a minute.
std::vector<engine::NavMeshAgent*> Agents() {
    std::vector<engine::NavMeshAgent*> agents;
    for (const auto& object : engine::World::Current()->Objects())
        if (auto* agent = object->GetComponent<engine::NavMeshAgent>())
            if (agent->isOnNavMesh()) agents.push_back(agent);
    return agents;
}

std::vector<std::vector<engine::Vector3>> Stand(int frames, bool rest) {
    engine::NavMeshSurface::standingAgentsRest = rest;
    auto [game, runner] =
        late_game::Start(late_game::Save("island-village-bench-resting", content::villagers::CastNames()));
    const std::vector<engine::NavMeshAgent*> agents = Agents();
    std::vector<std::vector<engine::Vector3>> track(agents.size());
    for (int f = 0; f < frames; ++f) {
        runner->Step();
        for (size_t i = 0; i < agents.size(); ++i) track[i].push_back(agents[i]->transform()->position());
    }
    game->Shutdown();
    engine::Resources::Clear();
    engine::NavMeshSurface::standingAgentsRest = true;
    return track;
}

void AgentsRestAsTheCrowdSteps(benchmark::State& state) {
    engine::SetLogQuiet(true);
    const int frames = static_cast<int>(state.range(0)) * 3600;
    for (auto _ : state) {
        const auto stepped = Stand(frames, false);
        const long long satOut = engine::NavMeshSurface::StepsSatOut();
        const long long tidies = engine::LoneWalker::TidiesTaken();
        const auto rested = Stand(frames, true);
        if (stepped.size() != rested.size() || stepped.empty())
            return state.SkipWithError("the two runs have different agents");
        double most = 0;
        for (size_t i = 0; i < stepped.size(); ++i)
            for (size_t f = 0; f < stepped[i].size(); ++f)
                most = std::max(most,
                                static_cast<double>(engine::Vector3::Distance(stepped[i][f], rested[i][f])));
        state.counters["max_deviation_m"] = most;
        state.counters["sat_out_per_frame"] =
            static_cast<double>(engine::NavMeshSurface::StepsSatOut() - satOut) / frames;
        state.counters["agents"] = static_cast<double>(stepped.size());
        state.counters["tidied_alone_per_min"] =
            static_cast<double>(engine::LoneWalker::TidiesTaken() - tidies) / state.range(0);
    }
}
BENCHMARK(AgentsRestAsTheCrowdSteps)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
