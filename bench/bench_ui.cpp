// A deep UI, headless, frame by frame: a screen canvas holding columns of rectangles ten levels
// deep (each level stretched over its parent with a margin, each with an image), so that the
// layout, the draw lists and the ray cast all have depth to cope with. Every frame runs the
// engine's frame and one UI ray cast; the variants add what a frame may change:
//   Still      nothing changes (the common frame: it should cost next to nothing per rectangle)
//   Resize     one column's top changes size, so its ten levels are laid out again
//   Toggle     one column is switched off or on, so the canvas makes its draw list again
//   PointerOver  as Still, asking only whether anything is under the pointer (not every hit)
// The argument is the number of rectangles (2,000 is the size the HUD's lists and popups are
// heading for); the BigO line fitted over 500 to 4,000 and its RMS show how the frame grows with
// them (linearly), per_rect is the frame's cost per rectangle.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace engine;

constexpr int kLevels = 10;
constexpr float kFrame = 1 / 60.f;

enum class Change { Still, Resize, Toggle, PointerOver };

struct DeepUi {
    std::vector<RectTransform*> columnTops;

    DeepUi(int rectangles) {
        Screen::SetSize(1080, 1920);
        Canvas* canvas = ui::CreateCanvas("Canvas");
        ui::CreateEventSystem();
        const int columns = rectangles / kLevels;
        for (int c = 0; c < columns; ++c) {
            Transform* parent = canvas->transform();
            for (int level = 0; level < kLevels; ++level) {
                RectTransform* rect = ui::CreateUIObject("Level", parent);
                if (level == 0) {
                    // Columns side by side across the screen, a little overlapping.
                    rect->SetAnchorsAndPivot({0, 0}, {0, 1}, {0, 0.5f});
                    rect->SetSizeDelta({60, -100});
                    rect->SetAnchoredPosition({static_cast<float>(c % 200) * 5, 0});
                    columnTops.push_back(rect);
                } else {
                    rect->SetAnchors({0, 0}, {1, 1});
                    rect->SetSizeDelta({-4, -4});
                }
                rect->gameObject->AddComponent<Image>()->color = Color(1, 1, 1, 0.1f);
                parent = rect;
            }
        }
    }
};

void DeepUiFrame(benchmark::State& state, Change change) {
    SetLogQuiet(true);
    const int rectangles = static_cast<int>(state.range(0));
    auto folder = std::filesystem::temp_directory_path() / "island-village-bench-ui";
    {
        Engine engine(EngineOptions{folder, 1});
        DeepUi ui(rectangles);
        engine.Tick(kFrame);
        EventSystem::RaycastAll({540, 960});
        int frame = 0;
        size_t hits = 0;
        for (auto _ : state) {
            RectTransform* column = ui.columnTops[static_cast<size_t>(frame) % ui.columnTops.size()];
            if (change == Change::Resize) column->SetSizeDelta({60.f + static_cast<float>(frame % 7), -100});
            if (change == Change::Toggle) column->gameObject->SetActive(!column->gameObject->activeSelf());
            engine.Tick(kFrame);
            const Vector2 pointer{static_cast<float>(frame % 1080), 960};
            if (change == Change::PointerOver)
                hits += EventSystem::IsPointerOverUI(pointer) ? 1 : 0;
            else
                hits += EventSystem::RaycastAll(pointer).size();
            ++frame;
        }
        benchmark::DoNotOptimize(hits);
    }
    std::filesystem::remove_all(folder);
    state.SetComplexityN(rectangles);
    state.counters["per_rect"] = benchmark::Counter(static_cast<double>(state.iterations()) * rectangles,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Still(benchmark::State& state) { DeepUiFrame(state, Change::Still); }
void Resize(benchmark::State& state) { DeepUiFrame(state, Change::Resize); }
void Toggle(benchmark::State& state) { DeepUiFrame(state, Change::Toggle); }
void PointerOver(benchmark::State& state) { DeepUiFrame(state, Change::PointerOver); }

void Sizes(benchmark::internal::Benchmark* b) {
    for (int rectangles : {500, 1000, 2000, 4000}) b->Arg(rectangles);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(Still)->Apply(Sizes);
BENCHMARK(Resize)->Apply(Sizes);
BENCHMARK(Toggle)->Apply(Sizes);
BENCHMARK(PointerOver)->Apply(Sizes);

}  // namespace
