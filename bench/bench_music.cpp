// The background music's cost: synthesised whole (what start-up paid before) against made as
// it plays (the loop measured once on the music's thread, then a second of it at a time).
// What the making thread spends per second of music is the last figure over 44,100.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "content/sounds/MusicRenderer.h"
#include "content/sounds/SoundSynth.h"

namespace {

void BM_MusicSynthesisedWhole(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::SynthesiseMusic());
}
BENCHMARK(BM_MusicSynthesisedWhole)->Unit(benchmark::kMillisecond);

void BM_MusicMeasuredBeforeItPlays(benchmark::State& state) {
    for (auto _ : state) {
        content::MusicRenderer renderer;
        benchmark::DoNotOptimize(renderer.Measure());
    }
}
BENCHMARK(BM_MusicMeasuredBeforeItPlays)->Unit(benchmark::kMillisecond);

void BM_MusicMadeASecondAtATime(benchmark::State& state) {
    content::MusicRenderer renderer;
    renderer.Measure();
    std::vector<std::int16_t> second(44100);
    for (auto _ : state) {
        renderer.Render(second);
        benchmark::DoNotOptimize(second.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(second.size()));
}
BENCHMARK(BM_MusicMadeASecondAtATime)->Unit(benchmark::kMillisecond);

}  // namespace
