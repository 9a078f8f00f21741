#pragma once
// A triangle mesh: positions, normals and vertex colours, with an index list split into
// sub-meshes. Our meshes carry their colours per vertex (the low-poly look needs no textures),
// so one mesh is usually one draw.
//
// The data is changed only through the setters, which bump revision(): the renderer keeps a
// copy on the GPU and uploads it again when the revision it holds is stale. Meshes are shared
// between renderers through std::shared_ptr.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Matrix4x4.h"

namespace engine {

struct Bounds {
    Vector3 min, max;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

// A vertex colour as the GPU takes it, a byte a channel: a quarter of a float colour, and the
// same picture, since every colour is drawn through these bytes anyway.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    // Each channel clamped to 0..1 and rounded to the nearest byte.
    static Color32 From(Color c);
    constexpr operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// A run of the index list drawn as one part of the mesh.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return positions; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Color32>& colors() const { return colorList; }
    const std::vector<std::uint32_t>& indices() const { return indexList; }
    // Never empty while the mesh has indices: without explicit sub-meshes there is one over all.
    const std::vector<SubMesh>& subMeshes() const { return parts; }
    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indexList.size() / 3); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetColors(std::vector<Color32> c);
    // Kept as bytes (Color32::From).
    void SetColors(const std::vector<Color>& c);
    // Triangles, three indices each, one sub-mesh. A triangle (a, b, c) faces along
    // Cross(b - a, c - a): in our left-handed space (x right, y up, z forward) that is
    // clockwise seen from the front.
    void SetIndices(std::vector<std::uint32_t> i);
    void SetSubMeshes(std::vector<SubMesh> s);
    // Smooth normals from the triangles that share each vertex (area weighted).
    void RecalculateNormals();
    void Clear();

    Bounds bounds() const { return box; }
    std::uint64_t revision() const { return changes; }

    // Empty when the mesh is drawable, else what is wrong with it: attribute counts that
    // differ, an index past the last vertex, a run outside the index list.
    std::string Problem() const;

private:
    void Changed() { ++changes; }
    void RecalculateBounds();

    std::vector<Vector3> positions;
    std::vector<Vector3> normalList;
    std::vector<Color32> colorList;
    std::vector<std::uint32_t> indexList;
    std::vector<SubMesh> parts;
    Bounds box;
    std::uint64_t changes = 0;
};

// One part of a merge: the mesh and where it stands in the merged mesh's space.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    Matrix4x4 transform;
};

// Merges the parts into one mesh with one sub-mesh, every vertex and normal transformed by
// its part's matrix (so, with local-to-world matrices, the result is in world space). A part
// without colours comes out white; one without normals gets them from its triangles; a
// mirrored part has its triangles turned so that they still face outwards.
Mesh CombineMeshes(std::span<const CombineInstance> parts);

}  // namespace engine
