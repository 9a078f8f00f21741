// Building the list of faces a draw sends (render::world::AppendFacing): what a renderer that
// turns pays on every frame it turns, against what the list saves the driver (about half of
// the mesh's triangles, their vertices no longer shaded).

#include <benchmark/benchmark.h>

#include <vector>

#include "content/meshes/IslandMeshes.h"
#include "engine/Math.h"
#include "render/world/FacingCache.h"

namespace {

void FacesOf(benchmark::State& state, const engine::Mesh& mesh) {
    engine::Matrix4x4 model =
        engine::Matrix4x4::TRS({3, 0, -2}, engine::Quaternion::Euler(0, 30, 0), {1, 1, 1});
    engine::Vector3 towards = engine::Vector3{0.5f, 0.7071f, -0.5f}.Normalized();
    std::vector<std::uint32_t> kept;
    for (auto _ : state) {
        kept.clear();
        render::world::AppendFacing(mesh.vertices(), mesh.indices(), model, towards, kept);
        benchmark::DoNotOptimize(kept.data());
    }
    state.SetItemsProcessed(state.iterations() * mesh.triangleCount());
    state.SetLabel(std::to_string(mesh.triangleCount()) + " triangles, " + std::to_string(kept.size() / 3) +
                   " kept");
}

void BM_FacesOfAnIsland(benchmark::State& state) {
    FacesOf(state, content::IslandMesh(40, 3));
}
void BM_FacesOfATree(benchmark::State& state) {
    FacesOf(state, content::RoundTree(4, 5));
}

BENCHMARK(BM_FacesOfAnIsland)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FacesOfATree)->Unit(benchmark::kMicrosecond);

}  // namespace
