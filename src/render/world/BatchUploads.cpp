/*
 * Copies a static batch's merged geometry into GL buffers and records its vertex layout in a
 * vertex array, so that drawing later needs only that array and the index width kept in the
 * batch's buffers.
 */
#include "render/world/BatchUploads.h"

#include <cstddef>

#include "render/GL.h"
#include "render/world/GlMeshBuffers.h"

namespace render::world {

void GlBatchUploader::Upload(BatchBuffers& buffers, const BatchGeometry& geometry) {
    MakeBuffersOnce(buffers);
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(BatchVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    // The index type is chosen at upload and must be remembered, since a draw call has to name the
    // same type.
    buffers.wideIndices = UploadIndices(geometry.indices, geometry.vertices.size()) == GL_UNSIGNED_INT;
    constexpr GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);
}

void GlBatchUploader::Free(BatchBuffers& buffers) { DeleteBuffers(buffers); }

}  // namespace render::world
