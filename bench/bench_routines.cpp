// Per-frame cost of many waiting routines: each waits far in the future, so a frame only
// checks them. Reported as nanoseconds per routine per frame.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace {
struct Sleeper : engine::Component {
    engine::Routine Sleep() {
        while (true) co_await engine::Wait(1e6f);
    }
    engine::Routine Tick() {
        while (true) co_await engine::NextFrame{};
    }
};

void Run(benchmark::State& state, bool everyFrame) {
    auto dir = std::filesystem::temp_directory_path() / "island-bench-routines";
    engine::Engine engine(engine::EngineOptions{dir, 1});
    const int count = static_cast<int>(state.range(0));
    auto* host = engine::GameObject::Create("host")->AddComponent<Sleeper>();
    for (int i = 0; i < count; ++i) host->StartCoroutine(everyFrame ? host->Tick() : host->Sleep());
    for (auto _ : state) engine.Tick(1.f / 60.f);
    state.counters["ns_per_routine_frame"] = benchmark::Counter(
        static_cast<double>(count) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WaitingRoutines(benchmark::State& state) { Run(state, false); }
void BM_RoutinesResumedEveryFrame(benchmark::State& state) { Run(state, true); }
}  // namespace

BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesResumedEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
