/*
 * Holds a mesh's lists, derives its bounds and normals, and merges several meshes into one. Each
 * public change ends in Changed, which moves the revision on. The setters do not compare the lists
 * with each other, so a mesh may be inconsistent while it is being filled; Problem checks it
 * afterwards. CombineMeshes gathers complete lists first and then passes them through the same
 * setters.
 */
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A list grown by push_back can hold up to twice what it has; a mesh keeps its lists for as
// long as it is drawn, so it keeps them at their size.
template <typename T>
std::vector<T> Fitted(std::vector<T> list) {
    list.shrink_to_fit();
    return list;
}

std::uint8_t ToByte(float v) {
    // Adding 0.5 makes the truncating cast round: 0.5 becomes 128, and 1 becomes 255.5, cut to
    // 255. Without the clamp, a value outside the byte's range would make the cast undefined.
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

Color32 Color32::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    // The box depends on the positions alone, so it is renewed here. Normals are left as they
    // were; call RecalculateNormals if they should follow.
    positions = Fitted(std::move(v));
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normalList = Fitted(std::move(n));
    Changed();
}

void Mesh::SetColors(std::vector<Color32> c) {
    colorList = Fitted(std::move(c));
    Changed();
}

void Mesh::SetColors(const std::vector<Color>& c) {
    std::vector<Color32> bytes;
    bytes.reserve(c.size());
    for (Color color : c) bytes.push_back(Color32::From(color));
    SetColors(std::move(bytes));
}

void Mesh::SetIndices(std::vector<std::uint32_t> i) {
    indexList = Fitted(std::move(i));
    // Replaces earlier sub-meshes, whose runs belonged to the old list. Explicit ones must
    // therefore be set after the indices.
    parts.clear();
    if (!indexList.empty()) parts.push_back({0, static_cast<std::uint32_t>(indexList.size())});
    Changed();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> s) {
    // The runs are stored unchecked; Problem tests them against the index list.
    parts = std::move(s);
    Changed();
}

// The name stays, and the revision goes up instead of back to zero, so a holder of an older
// revision sees the change.
void Mesh::Clear() {
    positions.clear();
    normalList.clear();
    colorList.clear();
    indexList.clear();
    parts.clear();
    box = {};
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(positions.size());
    // Comparing t + 2 skips an incomplete last triangle and, unlike size() - 2, cannot wrap round
    // on an empty list.
    for (size_t t = 0; t + 2 < indexList.size(); t += 3) {
        std::uint32_t a = indexList[t], b = indexList[t + 1], c = indexList[t + 2];
        // A triangle with an index past the last vertex is left out, since sum has one entry per
        // vertex.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the area: larger faces weigh more.
        Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    // A vertex used by no triangle, or only by triangles of zero area, has a zero sum without
    // direction and gets up instead.
    for (Vector3& n : sum) n = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::up();
    normalList = std::move(sum);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        box = {};
        return;
    }
    // Starts from a real vertex, because a zero box would draw the origin in: x values 5 and 8
    // must give 5..8, not 0..8.
    box = {positions[0], positions[0]};
    for (Vector3 p : positions) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
}

// Returns the first problem found. Empty normal or colour lists are accepted, as those attributes
// are optional.
std::string Mesh::Problem() const {
    size_t n = positions.size();
    if (!normalList.empty() && normalList.size() != n) return "normal count differs from vertex count";
    if (!colorList.empty() && colorList.size() != n) return "colour count differs from vertex count";
    if (indexList.size() % 3 != 0) return "index count is not a multiple of 3";
    for (std::uint32_t i : indexList)
        if (i >= n) return "index " + std::to_string(i) + " past the last vertex";
    // The sum is widened to size_t first; where that has 64 bits, a huge start plus count cannot
    // wrap round to a small number and pass.
    for (const SubMesh& s : parts)
        if (static_cast<size_t>(s.indexStart) + s.indexCount > indexList.size())
            return "sub-mesh runs past the index list";
    return {};
}

namespace {

std::vector<Vector3> NormalsOf(const Mesh& mesh) {
    if (mesh.normals().size() == mesh.vertices().size()) return mesh.normals();
    // The source mesh is const and may be shared, so its normals are worked out on a copy.
    Mesh copy;
    copy.SetVertices(mesh.vertices());
    copy.SetIndices(mesh.indices());
    copy.RecalculateNormals();
    return copy.normals();
}

}  // namespace

Mesh CombineMeshes(std::span<const CombineInstance> parts) {
    std::vector<Vector3> positions, normals;
    std::vector<Color32> colors;
    std::vector<std::uint32_t> indices;
    std::size_t vertexTotal = 0, indexTotal = 0;
    for (const CombineInstance& part : parts) {
        if (!part.mesh) continue;
        vertexTotal += part.mesh->vertices().size();
        // Dividing and multiplying by 3 counts whole triangles only, as the copying loop below
        // does: 7 indices count as 6.
        indexTotal += part.mesh->indices().size() / 3 * 3;
    }
    positions.reserve(vertexTotal);
    normals.reserve(vertexTotal);
    colors.reserve(vertexTotal);
    indices.reserve(indexTotal);
    for (const CombineInstance& part : parts) {
        if (!part.mesh) continue;
        const Mesh& mesh = *part.mesh;
        // Taken before this part's vertices are added. After a part of 4 vertices, index 2 of the
        // next one becomes 6.
        auto base = static_cast<std::uint32_t>(positions.size());
        Matrix4x4 normalMatrix = part.transform.NormalMatrix();
        std::vector<Vector3> sourceNormals = NormalsOf(mesh);
        for (size_t v = 0; v < mesh.vertices().size(); ++v) {
            positions.push_back(part.transform.MultiplyPoint(mesh.vertices()[v]));
            // Scale in the matrix changes the length of a normal, so it is normalized again.
            normals.push_back(normalMatrix.MultiplyVector(sourceNormals[v]).Normalized());
            colors.push_back(v < mesh.colors().size() ? mesh.colors()[v] : Color32{});
        }
        // Mirroring reverses the winding, so (a, b, c) is written as (a, c, b) to keep the front
        // side in front.
        bool mirrored = part.transform.Determinant3x3() < 0;
        const auto& source = mesh.indices();
        for (size_t t = 0; t + 2 < source.size(); t += 3) {
            indices.push_back(base + source[t]);
            indices.push_back(base + source[mirrored ? t + 2 : t + 1]);
            indices.push_back(base + source[mirrored ? t + 1 : t + 2]);
        }
    }
    Mesh merged;
    merged.name = "Combined Mesh";
    merged.SetVertices(std::move(positions));
    merged.SetNormals(std::move(normals));
    merged.SetColors(std::move(colors));
    merged.SetIndices(std::move(indices));
    return merged;
}

}  // namespace engine
