// Per-frame cost of the tween manager with many running tweens. The counter per_tween is the
// time of one TweenManager::Update divided by the number of tweeners it moves.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace {

using namespace engine;

constexpr int tweenerCount = 10000;
constexpr float frame = 1 / 60.f;

void RunFrames(benchmark::State& state, int tweeners) {
    TweenManager& tweens = TweenManager::Main();
    tweens.Update(0);  // takes the new tweens in
    for (auto _ : state) tweens.Update(frame);
    // An inverted rate: seconds per tweener per frame, printed with its SI prefix (n = ns).
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tweeners,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    tweens.KillAll();
    tweens.Update(0);
}

// Plain float tweeners looping every second (so rewinds are part of the cost).
void BM_FloatTweeners(benchmark::State& state) {
    std::vector<float> values(tweenerCount);
    for (float& v : values) Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f)->SetLoops(-1);
    RunFrames(state, tweenerCount);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweeners);

// Vector3 tweeners linked to owner lifetimes, as the transform shortcuts make them.
void BM_LinkedVector3Tweeners(benchmark::State& state) {
    std::vector<Vector3> positions(tweenerCount);
    std::vector<std::shared_ptr<int>> owners(tweenerCount / 10);
    for (auto& owner : owners) owner = std::make_shared<int>(0);
    for (int i = 0; i < tweenerCount; ++i) {
        Vector3& p = positions[i];
        Tween::To([&p] { return p; }, [&p](Vector3 v) { p = v; }, Vector3{1, 2, 3}, 2.f)
            ->SetLoops(-1)
            ->SetLink(owners[i / 10]);
    }
    RunFrames(state, tweenerCount);
    benchmark::DoNotOptimize(positions.data());
}
BENCHMARK(BM_LinkedVector3Tweeners);

// Squash-and-stretch sequences of four tweeners and a callback each, looping.
void BM_Sequences(benchmark::State& state) {
    constexpr int perSequence = 4;
    std::vector<Vector3> scales(tweenerCount, Vector3::one());
    int callbacks = 0;
    for (int i = 0; i < tweenerCount; i += perSequence) {
        auto s = Sequence::Create();
        for (int k = 0; k < perSequence; ++k) {
            Vector3& scale = scales[i + k];
            s->Append(Tween::To([&scale] { return scale; }, [&scale](Vector3 v) { scale = v; },
                                Vector3{0.9f, 1.3f, 0.9f}, 0.25f));
        }
        s->AppendCallback([&callbacks] { ++callbacks; });
        s->SetLoops(-1);
    }
    RunFrames(state, tweenerCount);
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_Sequences);

// Long sequences, as the game's quest and reward ones: eight short tweeners one after another,
// then a long wait before a callback, looping. Most frames find most children done.
void BM_LongSequencesMostlyDone(benchmark::State& state) {
    constexpr int perSequence = 8;
    std::vector<float> values(tweenerCount);
    int callbacks = 0;
    for (int i = 0; i < tweenerCount; i += perSequence) {
        auto s = Sequence::Create();
        for (int k = 0; k < perSequence; ++k) {
            float& v = values[i + k];
            s->Append(Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.1f));
        }
        s->AppendInterval(2.f);
        s->AppendCallback([&callbacks] { ++callbacks; });
        s->SetLoops(-1);
    }
    RunFrames(state, tweenerCount);
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_LongSequencesMostlyDone);

}  // namespace
