#pragma once
// The GPU copies of the meshes the world draws. A mesh is uploaded the first time it is drawn
// and again whenever its revision moves on (a merge gives a holder a new mesh at run time);
// the copy of a mesh nobody holds any more is freed at the next sweep. A vertex takes 20
// bytes on the GPU (position, a 10-bit normal, byte colours), an index 2 where it can.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Mesh.h"

namespace render::world {

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    unsigned indexType = 0;    // 16-bit indices where the mesh has few enough vertices
    bool translucent = false;  // some vertex colour lets what is behind show through
    std::uint64_t revision = 0;
    std::weak_ptr<const engine::Mesh> owner;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy, current with the mesh; nullptr for an empty or broken mesh.
    const GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void Sweep();
    int Size() const { return static_cast<int>(entries.size()); }

private:
    static void Upload(GpuMesh& gpu, const engine::Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const engine::Mesh*, GpuMesh> entries;
};

}  // namespace render::world
