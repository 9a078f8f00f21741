// Physics with a village-sized scene: solid scenery on a grid over the islands (parented two
// deep, as placed objects are), a few dozen moving trigger sensors with bodies. Measures the
// per-frame contact step and the two queries the game runs often (a tap's ray, the placement
// handle's overlap box).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"

namespace {
using namespace engine;

constexpr int kSensors = 50;

struct Village {
    explicit Village(int colliders)
        : engine(EngineOptions{std::filesystem::temp_directory_path() / "island-bench-physics", 1}) {
        Transform* island = GameObject::Create("island")->transform();
        Transform* group = GameObject::Create("group", island)->transform();
        const int side = 45;
        for (int i = 0; i < colliders - kSensors; ++i) {
            GameObject* o = GameObject::Create("prop", group);
            o->layer = i % 4;
            o->transform()->SetPosition({(i % side) * 10.f - 225, 0, (i / side) * 10.f - 225});
            o->transform()->SetEulerAngles({0, (i % 4) * 30.f, 0});
            o->AddComponent<BoxCollider>()->size = {4, 4, 4};
        }
        for (int i = 0; i < kSensors; ++i) {
            GameObject* o = GameObject::Create("sensor");
            o->transform()->SetPosition({i * 9.f - 225, 0, i * 7.f - 175});
            o->AddComponent<BoxCollider>()->isTrigger = true;
            o->AddComponent<Rigidbody>()->isKinematic = true;
            sensors.push_back(o->transform());
        }
    }
    void MoveSensors() {
        for (Transform* s : sensors) s->Translate({0.3f, 0, 0.2f});
    }

    Engine engine;
    std::vector<Transform*> sensors;
};

void BM_ContactStep(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        village.MoveSensors();
        Physics::Step(1.f / 60.f);
    }
}

// The late game: build mode's ground discs (sphere triggers round the islands' rims) and
// other scenery, and no body at all, or one placement handle (a trigger with a body) out and
// moving over the discs. With no body no pair can report, so the step should cost next to nothing.
void BM_ContactStepGroundDiscs(benchmark::State& state) {
    Engine engine(EngineOptions{std::filesystem::temp_directory_path() / "island-bench-physics", 1});
    constexpr int kDiscs = 150;
    for (int i = 0; i < kDiscs; ++i) {
        GameObject* disc = GameObject::Create("ground");
        const float turn = static_cast<float>(i) * 0.21f;
        disc->transform()->SetPosition({std::cos(turn) * 40, 0, std::sin(turn) * 40});
        auto* sphere = disc->AddComponent<SphereCollider>();
        sphere->radius = 4;
        sphere->isTrigger = true;
    }
    Transform* handle = nullptr;
    if (state.range(0) > 0) {
        GameObject* o = GameObject::Create("handle");
        o->AddComponent<BoxCollider>()->isTrigger = true;
        o->AddComponent<Rigidbody>()->isKinematic = true;
        handle = o->transform();
    }
    float t = 0;
    for (auto _ : state) {
        t += 1.f / 60.f;
        if (handle) handle->SetPosition({std::cos(t) * 40, 0, std::sin(t) * 40});
        Physics::Step(1.f / 60.f);
    }
}

void BM_RaycastAcrossTheVillage(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)));
    Ray ray({-300, 100, -300}, {1, -0.35f, 1});
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(ray, Physics::kInfinity, 1 << 2, &hit));
    }
}

void BM_PlacementOverlapBox(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Physics::OverlapBox({3, 0, 3}, {2, 2, 2}, Quaternion::identity(), LayerMask::Everything));
}
}  // namespace

BENCHMARK(BM_ContactStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactStepGroundDiscs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastAcrossTheVillage)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlacementOverlapBox)->Arg(2000)->Unit(benchmark::kMicrosecond);
