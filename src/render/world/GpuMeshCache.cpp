/*
 * Keeps a GPU copy of each mesh, keyed by the mesh's address and checked against a weak owner and
 * a revision. Get is the way in: it returns a current copy at once, and otherwise checks the mesh
 * and has Upload pack its vertices and refill the buffers. Sweep frees copies whose owner has
 * expired, and the destructor frees the rest. These calls need the GL context current.
 */
#include "render/world/GpuMeshCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/Log.h"
#include "render/GL.h"
#include "render/world/GlMeshBuffers.h"

namespace render::world {

namespace {

// 20 bytes a vertex: colours travel as bytes and normals as 10-bit fixed point, which is all a
// low-poly surface needs.
struct Vertex {
    float position[3];
    std::uint32_t normal;  // x, y, z in 10 signed bits each (GL_INT_2_10_10_10_REV)
    std::uint8_t color[4];
};

std::uint8_t Byte(float v) {
    // The added half rounds to nearest: 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

std::uint32_t Signed10(float v) {
    auto fixed = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.f, 1.f) * 511.f));
    // The mask keeps the low ten bits of the two's complement, so a negative value cannot spill
    // into its neighbours: -1 becomes -511, stored as 0x201.
    return static_cast<std::uint32_t>(fixed) & 0x3FFu;
}

std::uint32_t PackNormal(engine::Vector3 n) {
    return Signed10(n.x) | (Signed10(n.y) << 10) | (Signed10(n.z) << 20);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, gpu] : entries) Free(gpu);
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh || mesh->indices().empty()) return nullptr;
    GpuMesh& gpu = entries[mesh.get()];
    // A new mesh may sit where a freed one was: the weak owner tells them apart.
    bool stale = gpu.owner.lock() != mesh || gpu.revision != mesh->revision();
    if (stale) {
        std::string problem = mesh->Problem();
        if (!problem.empty()) {
            engine::LogError("render: mesh '" + mesh->name + "' is not drawn: " + problem);
            // Recording the broken revision logs the problem once; later calls find the entry
            // current with no indices and return null until the mesh changes.
            gpu.owner = mesh;
            gpu.revision = mesh->revision();
            gpu.indexCount = 0;
            return nullptr;
        }
        Upload(gpu, *mesh);
        gpu.owner = mesh;
        gpu.revision = mesh->revision();
    }
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

void GpuMeshCache::Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    std::vector<Vertex> vertices(positions.size());
    // Reset because an entry is reused when its mesh changes.
    gpu.translucent = false;
    for (size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = vertices[i];
        // Missing normals point up and missing colours are opaque white, so short arrays are never
        // read past their end.
        engine::Vector3 n = i < normals.size() ? normals[i] : engine::Vector3::up();
        engine::Color c = i < colors.size() ? colors[i] : engine::Color::white();
        v = {{positions[i].x, positions[i].y, positions[i].z},
             PackNormal(n),
             {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
        // Tests the packed byte, so an alpha of 0.999 rounds to 255 and counts as opaque.
        gpu.translucent = gpu.translucent || v.color[3] < 255;
    }
    MakeBuffersOnce(gpu);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gpu.indexType = UploadIndices(mesh.indices(), positions.size());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    // The packed format requires four components, though the top two bits stay zero. Normalising
    // brings 511 back to 1.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Keeps later element buffer bindings out of this array. A caller must therefore bind its
    // vertex array after Get, not before.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices().size());
}

// Does nothing for an entry that never got buffers, such as a mesh broken from the start.
void GpuMeshCache::Free(GpuMesh& gpu) { DeleteBuffers(gpu); }

}  // namespace render::world
