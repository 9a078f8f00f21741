#pragma once
// The GL side of the static batches: a cell's merged vertices and indices in buffers of their
// own, with a vertex array laid out for the mesh shader (the normal as three floats, since it
// is already turned into the world).

#include "render/world/StaticBatches.h"

namespace render::world {

class GlBatchUploader final : public BatchUploader {
public:
    void Upload(BatchBuffers& buffers, const BatchGeometry& geometry) override;
    void Free(BatchBuffers& buffers) override;
};

}  // namespace render::world
