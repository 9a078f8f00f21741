// The late game, headless, frame by frame: all five islands owned at level 60 with five
// minions each, 25 workers walking and working (from a save written into a fresh data folder,
// so their level stages are merged as on any load), the day and night running and the
// autoplayer playing. Counters: the median update time of a frame,
// and how many seconds of game one second of this machine simulates.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "LateGame.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "ui/UIManager.h"

namespace {

// drawn: the engine is told that frames are drawn, as in a window (nothing is drawn here), so
// that what the headless frame leaves out (particles' flight, limbs' poses, tints) is paid for.
void LateGameFrame(benchmark::State& state, bool drawn) {
    engine::SetLogQuiet(true);
    auto [game, runner] = late_game::Start(late_game::Save("island-village-bench-late-game"));
    game->SetFramesDrawn(drawn);
    if (!UIManager::instance || !UIManager::instance->Interfaced())
        state.SkipWithError("the game never got past its title");

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    double gameStart = engine::Time::time();
    auto wallStart = Clock::now();
    for (auto _ : state) {
        auto before = Clock::now();
        runner->Step();
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_frame_us"] = frames[frames.size() / 2];
    state.counters["game_s_per_s"] = (engine::Time::time() - gameStart) / wall;
    game->Shutdown();
    engine::Resources::Clear();
}

void LateGameFrame(benchmark::State& state) { LateGameFrame(state, false); }
void LateGameFrameAsIfDrawn(benchmark::State& state) { LateGameFrame(state, true); }

// Ten minutes of game: several day and night cycles.
BENCHMARK(LateGameFrame)->Iterations(36000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LateGameFrameAsIfDrawn)->Iterations(36000)->Unit(benchmark::kMicrosecond);

}  // namespace
