// Painting the game's pictures at the UI's cell size (192 pixels), as the window does before
// its first frame: near each shape only (the painter's way) against every pixel worked out.

#include <benchmark/benchmark.h>

#include "content/sprites/GameSprites.h"
#include "engine/ui/SpriteRegistry.h"

namespace {

void PaintAll(benchmark::State& state, engine::SpritePainter::Coverage coverage) {
    content::RegisterGameSprites();
    for (auto _ : state)
        for (const auto& entry : engine::SpriteRegistry::Entries()) {
            engine::SpritePainter painter(192, coverage);
            entry.paint(painter);
            benchmark::DoNotOptimize(painter.Rgba());
        }
    state.SetLabel(std::to_string(engine::SpriteRegistry::Entries().size()) + " pictures");
}

void BM_PaintPicturesNearShapes(benchmark::State& state) {
    PaintAll(state, engine::SpritePainter::Coverage::NearShapes);
}
void BM_PaintPicturesEveryPixel(benchmark::State& state) {
    PaintAll(state, engine::SpritePainter::Coverage::EveryPixel);
}

BENCHMARK(BM_PaintPicturesNearShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPicturesEveryPixel)->Unit(benchmark::kMillisecond);

}  // namespace
