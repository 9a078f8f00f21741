/*
 * Uploads an index list into the element buffer the caller has bound, choosing its width by vertex
 * count.
 */
#include "render/world/GlMeshBuffers.h"

#include <vector>

namespace render::world {

GLenum UploadIndices(std::span<const std::uint32_t> indices, std::size_t vertexCount) {
    // At the limit of 65535 vertices the highest index is 65534, so it still fits 16 bits.
    if (vertexCount > 0xFFFF) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                     GL_STATIC_DRAW);
        return GL_UNSIGNED_INT;
    }
    std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)),
                 narrow.data(), GL_STATIC_DRAW);
    return GL_UNSIGNED_SHORT;
}

}  // namespace render::world
