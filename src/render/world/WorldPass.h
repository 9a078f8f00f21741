#pragma once
// The world as one of the renderer's passes: between the sea behind and the UI on top. It
// looks through the main camera (its matrices and culling mask); a scene without one is seen
// through the game's three-quarter orthographic view of the origin.

#include "render/RenderPass.h"
#include "render/world/WorldRenderer.h"

namespace render::world {

class WorldPass : public RenderPass {
public:
    // Half the view's height, in world units, of the view without a main camera.
    static constexpr float kStandInSize = 60;

    const char* Name() const override { return "world"; }
    bool Ready() const override { return renderer.Ready(); }
    void Draw(const FrameContext& frame) override;

    WorldRenderer renderer;
};

}  // namespace render::world
