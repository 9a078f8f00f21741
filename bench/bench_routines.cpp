// Per-frame cost of many routines: waiting far in the future (a frame need not look at them),
// resumed every frame, or napping a second or two (a few come due on each frame). Reported as
// nanoseconds per routine per frame.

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
    // Waits of 0.5 to 2 s, so a few of many come due on each frame.
    engine::Routine Nap(int seed) {
        for (unsigned n = static_cast<unsigned>(seed);; n = n * 1103515245u + 12345u)
            co_await engine::Wait(0.5f + static_cast<float>(n >> 16 & 1023u) / 682.f);
    }
};

enum class Kind { Sleep, Tick, Nap };

void Run(benchmark::State& state, Kind kind) {
    auto dir = std::filesystem::temp_directory_path() / "island-bench-routines";
    engine::Engine engine(engine::EngineOptions{dir, 1});
    const int count = static_cast<int>(state.range(0));
    auto* host = engine::GameObject::Create("host")->AddComponent<Sleeper>();
    for (int i = 0; i < count; ++i)
        host->StartCoroutine(kind == Kind::Sleep ? host->Sleep() : kind == Kind::Tick ? host->Tick() : host->Nap(i));
    for (auto _ : state) engine.Tick(1.f / 60.f);
    state.counters["ns_per_routine_frame"] = benchmark::Counter(
        static_cast<double>(count) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WaitingRoutines(benchmark::State& state) { Run(state, Kind::Sleep); }
void BM_RoutinesResumedEveryFrame(benchmark::State& state) { Run(state, Kind::Tick); }
void BM_RoutinesNappingAFewSeconds(benchmark::State& state) { Run(state, Kind::Nap); }
}  // namespace

BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesResumedEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesNappingAFewSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);
