// Per-frame cost of walkers' animators and the puffs their steps start, headless (nothing
// draws the frames): each animator loops a walk with two footsteps and a parameter the game
// sets every frame to what it already is; each step plays a puff of a dozen particles.
// Reported as nanoseconds per walker per frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace {

const char* kWalker = R"({
  "parameters": [{"name": "Move", "type": "bool", "default": 1}, {"name": "Work", "type": "bool"}],
  "clips": [
    {"name": "walk", "length": 0.8, "loop": true,
     "curves": [{"property": "leg", "keys": [[0, -30], [0.4, 30], [0.8, -30]]}],
     "events": [{"time": 0.2, "name": "FootPrint", "int": 0}, {"time": 0.6, "name": "FootPrint", "int": 1}]},
    {"name": "work", "length": 1.5, "loop": true}
  ],
  "states": [{"name": "Walk", "clip": "walk"}, {"name": "Work", "clip": "work"}],
  "defaultState": "Walk",
  "transitions": [
    {"from": "Walk", "to": "Work", "conditions": [{"parameter": "Work", "mode": "if"}]},
    {"from": "Work", "to": "Walk", "exitTime": 3, "conditions": [{"parameter": "Move", "mode": "if"}]}
  ]
})";

struct Walker : engine::Component {
    engine::Animator* animator = nullptr;
    // The game's scripts say every frame what the walker does.
    void Update() override { animator->SetBool("Move", true); }
};

void BM_WalkersAnimated(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "island-bench-animators";
    engine::Engine engine(engine::EngineOptions{dir, 1});
    engine.SetFramesDrawn(false);
    const auto controller =
        std::make_shared<const engine::AnimatorController>(engine::AnimatorController::FromJson(kWalker));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = engine::GameObject::Create("walker");
        auto* animator = object->AddComponent<engine::Animator>();
        animator->BindPose("leg", [](float) {});
        engine::ParticleSystem* feet[2];
        for (auto*& foot : feet) {
            foot = engine::GameObject::Create("puff", object->transform())
                       ->AddComponent<engine::ParticleSystem>();
            foot->burstCount = 12;
            foot->startLifetime = {0.35f, 0.7f};
            foot->SetSeed(static_cast<std::uint32_t>(i + 1));
        }
        animator->AddEventHandler("FootPrint", [feet](int foot) { feet[foot & 1]->Play(); });
        animator->SetController(controller);
        animator->speed = 0.9f + 0.2f * static_cast<float>(i % 7) / 7;  // out of step with each other
        object->AddComponent<Walker>()->animator = animator;
    }
    for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60.f);  // every puff under way
    for (auto _ : state) engine.Tick(1.f / 60.f);
    state.counters["ns_per_walker_frame"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_WalkersAnimated)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
