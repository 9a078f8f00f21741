// Per-frame cost of many particle systems at rest, spread over objects as in the village (one
// on each object among others'), with one in sixteen puffing now and then. Reported as
// nanoseconds per system per frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace {
// Something else that lives on the objects, so the systems do not sit side by side in memory.
struct Filler : engine::Component {
    char payload[192] = {};
};

void BM_RestingParticleSystems(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "island-bench-resting-particles";
    engine::Engine engine(engine::EngineOptions{dir, 1});
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::ParticleSystem*> puffers;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = engine::GameObject::Create("house");
        o->AddComponent<Filler>();
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->burstCount = 6;
        ps->startLifetime = {0.3f, 0.6f};
        if (i % 16 == 0) puffers.push_back(ps);
    }
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (engine::ParticleSystem* ps : puffers) ps->Play();
        engine.Tick(1.f / 60.f);
    }
    state.counters["ns_per_system_frame"] = benchmark::Counter(
        static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
}  // namespace

BENCHMARK(BM_RestingParticleSystems)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
