#pragma once
// A drawn mesh's hold on the GL: a vertex array with its vertex and index buffers, made at the
// first upload and let go together. The cache's meshes (GpuMesh) and the merged cells
// (BatchBuffers) both keep theirs under these names.

#include <cstddef>
#include <cstdint>
#include <span>

#include "render/GL.h"

namespace render::world {

template <typename Buffers>
void MakeBuffersOnce(Buffers& b) {
    if (b.vertexArray) return;
    glGenVertexArrays(1, &b.vertexArray);
    glGenBuffers(1, &b.vertexBuffer);
    glGenBuffers(1, &b.indexBuffer);
}

// Also resets what else the holder knows of its upload.
template <typename Buffers>
void DeleteBuffers(Buffers& b) {
    if (!b.vertexArray) return;
    glDeleteVertexArrays(1, &b.vertexArray);
    glDeleteBuffers(1, &b.vertexBuffer);
    glDeleteBuffers(1, &b.indexBuffer);
    b = {};
}

// Fills the bound element buffer, 2 bytes an index where vertexCount allows, else 4; returns
// the GL type the draws name them by.
GLenum UploadIndices(std::span<const std::uint32_t> indices, std::size_t vertexCount);

}  // namespace render::world
