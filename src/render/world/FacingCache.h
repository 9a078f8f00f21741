#pragma once
// The triangles of a mesh that turn towards the viewer. The GL culls the faces turned away
// (from the camera, and in the shadow pass from the sun) only after their vertices are
// shaded, and a software rasteriser shades vertices on the drawing thread, where every
// millisecond counts in full: about half of each mesh's triangles were shaded for nothing.
// So the world keeps, for each renderer it draws, an index list of the faces that can show
// and rebuilds it only when what decides it changes: the mesh, the renderer's turn and scale,
// or the direction (the game's camera and sun keep theirs).
//
// Exact for an orthographic view, where which way a face turns on screen depends on its
// normal alone. Faces within a hair of edge-on are kept, so that whatever the rasteriser
// would have drawn of them is still drawn: the picture is the same.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace render::world {

struct GpuMesh;

// How near edge-on (the cosine between a face's normal and the direction) a face is kept
// although it turns away: well beyond the rounding of the rasteriser's own test.
inline constexpr float kEdgeOnKept = 0.01f;

// Appends the triangles (indices, three a triangle, into positions) whose outward faces the
// linear part of model turns towards `towards` (a unit vector, or zero to keep them all), or
// leaves within kEdgeOnKept of edge-on. A mirroring model turns the outward side round.
void AppendFacing(std::span<const engine::Vector3> positions, std::span<const std::uint32_t> indices,
                  const engine::Matrix4x4& model, engine::Vector3 towards, std::vector<std::uint32_t>& out);

// True for a projection without perspective: there a face's turn on screen is the same
// wherever it stands.
bool IsOrthographic(const engine::Matrix4x4& projection);

// The faces that show as ground shadows: each caster is laid flat along travel (the way the
// light goes, pointing down) and the flat shape seen along forward (the camera's view), so
// the faces towards the sun show when the camera looks down on the ground. Zero (keep every
// face) when the camera looks along the ground.
engine::Vector3 ShadowFacing(engine::Vector3 travel, engine::Vector3 forward);

struct FaceList {
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class FacingCache {
public:
    FacingCache() = default;
    ~FacingCache();
    FacingCache(const FacingCache&) = delete;
    FacingCache& operator=(const FacingCache&) = delete;

    // The faces of the renderer's mesh (gpu: its GPU copy, whose vertex array is bound) that
    // turn towards `towards` under model, their index buffer bound to that vertex array;
    // built again only when the mesh, model's linear part or the direction changed.
    const FaceList& Bind(const engine::MeshRenderer& renderer, const GpuMesh& gpu,
                         const engine::Matrix4x4& model, engine::Vector3 towards, long long frame);
    // Frees the lists of renderers not drawn since that frame.
    void Sweep(long long unusedSince);
    int Size() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        std::uint64_t revision = 0;
        std::array<float, 9> linear{};
        engine::Vector3 towards;
        long long used = 0;
        FaceList faces;
    };
    static std::array<float, 9> Linear(const engine::Matrix4x4& model);
    static bool Current(const Entry& entry, const engine::MeshRenderer& renderer,
                        const std::array<float, 9>& linear, engine::Vector3 towards);
    void Build(Entry& entry, const engine::Mesh& mesh, const GpuMesh& gpu, const engine::Matrix4x4& model,
               engine::Vector3 towards);

    std::unordered_map<const engine::MeshRenderer*, Entry> entries;
    std::vector<std::uint32_t> kept;
    std::vector<std::uint16_t> narrow;
};

}  // namespace render::world
