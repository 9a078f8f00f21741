// The static batches' two costs on the CPU: building a cell again (what a member that leaves or
// a new view costs, GPU upload aside) and a frame's collection once everything has settled (a
// look at each renderer to see that nothing changed). A village's worth of props: trees,
// lamp posts, benches and flowers spread over three islands' cells (the trees too big to be
// merged: they are looked at all the same).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/meshes/HomeMeshes.h"
#include "content/meshes/IslandMeshes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderables.h"
#include "render/world/StaticBatches.h"

namespace {

using render::world::BatchView;
using render::world::StaticBatches;

class NoUploads final : public render::world::BatchUploader {
public:
    void Upload(render::world::BatchBuffers& buffers, const render::world::BatchGeometry& geometry) override {
        buffers.vertexArray = 1;
        benchmark::DoNotOptimize(geometry.indices.data());
    }
    void Free(render::world::BatchBuffers& buffers) override { buffers = {}; }
};

struct Village {
    explicit Village(int props) : engine(engine::EngineOptions{Folder(), 1}) {
        std::vector<std::shared_ptr<engine::Mesh>> meshes = {
            std::make_shared<engine::Mesh>(content::RoundTree(4, 5)),
            std::make_shared<engine::Mesh>(content::FlowersMesh(5, 3)),
            std::make_shared<engine::Mesh>(content::LampPostMesh()),
            std::make_shared<engine::Mesh>(content::BenchMesh())};
        for (int i = 0; i < props; ++i) {
            auto* r = engine::GameObject::Create("prop")->AddComponent<engine::MeshRenderer>();
            r->mesh = meshes[static_cast<size_t>(i) % meshes.size()];
            float island = static_cast<float>(i % 3) * StaticBatches::kCellSize;
            r->transform()->SetPosition(
                {island + static_cast<float>(i % 7) * 3, 0, static_cast<float>(i % 5) * 3});
            r->transform()->SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        }
    }
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / "island-bench-batches";
    }

    long long Frame(StaticBatches& batches, const BatchView& view) {
        batches.BeginFrame(++frame, view);
        long long alone = 0;
        for (engine::MeshRenderer* r : engine::Renderables::Of(&engine.world()).meshRenderers)
            alone += batches.Visit(*r, false) ? 0 : 1;
        batches.EndFrame();
        return alone;
    }

    engine::Engine engine;
    long long frame = 0;
};

constexpr engine::Vector3 kForward{0.5f, -0.7071f, 0.5f};

// Every frame a new view, so every cell comes apart and is built again.
void BM_BuildEveryCell(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)));
    NoUploads uploads;
    StaticBatches batches(uploads, 0);
    BatchView view{kForward * -1.f, {0.3f, 0.8f, -0.5f}, kForward, -2, 0.08f};
    for (auto _ : state) {
        view.cameraFacing.x = -view.cameraFacing.x;
        benchmark::DoNotOptimize(village.Frame(batches, view));
    }
    state.counters["per_prop"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Nothing changes: the frame only checks each renderer against what its batch was built from.
void BM_CollectSettled(benchmark::State& state) {
    Village village(static_cast<int>(state.range(0)));
    NoUploads uploads;
    StaticBatches batches(uploads);
    BatchView view{kForward * -1.f, {0.3f, 0.8f, -0.5f}, kForward, -2, 0.08f};
    for (long long i = 0; i <= StaticBatches::kSettleFrames; ++i) village.Frame(batches, view);
    for (auto _ : state) benchmark::DoNotOptimize(village.Frame(batches, view));
    state.counters["merged"] = batches.BatchedCount();
    state.counters["per_prop"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BuildEveryCell)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectSettled)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
