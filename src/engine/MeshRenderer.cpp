/*
 * Works out a renderer's world-space box by carrying the corners of its mesh's local box through
 * the object's transform.
 */
#include "engine/MeshRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh || mesh->vertexCount() == 0) return {};
    Matrix4x4 world = LocalToWorldMatrix(*transform());
    Bounds local = mesh->bounds();
    // Starts from a real corner: a zero box would stretch the result to the origin.
    Bounds out{world.MultiplyPoint(local.min), world.MultiplyPoint(local.min)};
    // The bits of corner choose max or min per axis: 5 (binary 101) takes max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                  corner & 4 ? local.max.z : local.min.z};
        Vector3 w = world.MultiplyPoint(p);
        out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y), std::min(out.min.z, w.z)};
        out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y), std::max(out.max.z, w.z)};
    }
    return out;
}

}  // namespace engine
