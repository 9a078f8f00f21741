/*
 * Keeps one filtered index buffer per renderer, holding the triangles that can show from a
 * direction. Bind finds the renderer's entry and reuses its list if Current finds the inputs
 * unchanged; otherwise Build filters the mesh through AppendFacing and uploads the result. Each
 * Bind stamps the entry with the frame, and Sweep goes by that stamp. Calls that touch buffers,
 * the destructor included, need the GL context current.
 */
#include "render/world/FacingCache.h"

#include <cmath>

#include "engine/MeshRenderer.h"
#include "render/GL.h"
#include "render/world/GpuMeshCache.h"

namespace render::world {

using engine::Matrix4x4;
using engine::Vector3;

void AppendFacing(std::span<const Vector3> positions, std::span<const std::uint32_t> indices,
                  const Matrix4x4& model, Vector3 towards, std::vector<std::uint32_t>& out) {
    // The outward side follows the edges' cross product; a mirror turns it round.
    float outward = model.Determinant3x3() < 0 ? -1.f : 1.f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // Crossing the edges after the transform gives the right normal under uneven scale too,
        // with no inverse transpose.
        Vector3 normal = Vector3::Cross(model.MultiplyVector(b - a), model.MultiplyVector(c - a)) * outward;
        float facing = Vector3::Dot(normal, towards);
        // Squaring both sides avoids a square root. For a normal of length 2 the limit is 0.0004:
        // a facing of -0.01 is kept, -0.03 dropped. Zero-area triangles and a zero direction give
        // a facing of 0, so they are kept.
        bool kept = facing >= 0 || facing * facing <= kEdgeOnKept * kEdgeOnKept * normal.SqrMagnitude();
        if (kept) out.insert(out.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
}

bool IsOrthographic(const Matrix4x4& projection) {
    // With this bottom row w stays 1, so there is no perspective divide.
    return projection(3, 0) == 0 && projection(3, 1) == 0 && projection(3, 2) == 0 && projection(3, 3) == 1;
}

Vector3 ShadowFacing(Vector3 travel, Vector3 forward) {
    // A face laid flat along travel keeps its turn, seen from above, when it faces against
    // travel; from below the ground it would be the other way round.
    if (std::fabs(travel.y) < 1e-4f || std::fabs(forward.y) < 1e-4f) return {};
    // Unit length, as the edge-on test in AppendFacing expects.
    Vector3 towardsSun = travel.Normalized() * -1.f;
    return forward.y < 0 ? towardsSun : towardsSun * -1.f;
}

FacingCache::~FacingCache() {
    for (auto& [renderer, entry] : entries) glDeleteBuffers(1, &entry.faces.indexBuffer);
}

std::array<float, 9> FacingCache::Linear(const Matrix4x4& model) {
    const float* m = model.m;
    // Leaves out the translation, so a renderer that merely moves keeps its list.
    return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
}

bool FacingCache::Current(const Entry& entry, const engine::MeshRenderer& renderer,
                          const std::array<float, 9>& linear, Vector3 towards) {
    // A new mesh may sit where a freed one was: the weak pointer tells them apart.
    return entry.faces.indexBuffer != 0 && entry.mesh.lock() == renderer.mesh &&
           entry.revision == renderer.mesh->revision() && entry.linear == linear &&
           entry.towards.x == towards.x && entry.towards.y == towards.y && entry.towards.z == towards.z;
}

// There is one entry per renderer, so alternating between two directions in one cache rebuilds
// every time. The renderer's mesh must not be null. The bound vertex array keeps this index buffer
// until another is bound to it.
const FaceList& FacingCache::Bind(const engine::MeshRenderer& renderer, const GpuMesh& gpu,
                                  const Matrix4x4& model, Vector3 towards, long long frame) {
    Entry& entry = entries[&renderer];
    entry.used = frame;
    std::array<float, 9> linear = Linear(model);
    if (Current(entry, renderer, linear, towards)) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.faces.indexBuffer);
        return entry.faces;
    }
    entry.mesh = renderer.mesh;
    entry.revision = renderer.mesh->revision();
    entry.linear = linear;
    entry.towards = towards;
    Build(entry, *renderer.mesh, gpu, model, towards);
    return entry.faces;
}

void FacingCache::Build(Entry& entry, const engine::Mesh& mesh, const GpuMesh& gpu, const Matrix4x4& model,
                        Vector3 towards) {
    // Both scratch vectors keep their capacity between builds.
    kept.clear();
    AppendFacing(mesh.vertices(), mesh.indices(), model, towards, kept);
    if (!entry.faces.indexBuffer) glGenBuffers(1, &entry.faces.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.faces.indexBuffer);
    // The same index width as the mesh's own copy, which the draw names.
    if (gpu.indexType == GL_UNSIGNED_SHORT) {
        // Narrowing loses nothing as long as the indices stay below the vertex count that allowed
        // 16 bits.
        narrow.assign(kept.begin(), kept.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)),
                     narrow.data(), GL_DYNAMIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kept.size() * sizeof(std::uint32_t)),
                     kept.data(), GL_DYNAMIC_DRAW);
    }
    // May be 0 when every face turns away.
    entry.faces.indexCount = static_cast<int>(kept.size());
}

void FacingCache::Sweep(long long unusedSince) {
    for (auto it = entries.begin(); it != entries.end();) {
        // Sweep(100) drops an entry last used in frame 99 and keeps one used in frame 100.
        if (it->second.used < unusedSince) {
            glDeleteBuffers(1, &it->second.faces.indexBuffer);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render::world
