/*
 * Picks the frame's view and culling mask, has the renderer gather the world through them, then
 * draws the opaque part; the later steps draw from what was gathered here.
 */
#include "render/world/WorldPass.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "render/world/CameraMath.h"

namespace render::world {

void WorldPass::Draw(const FrameContext& frame) {
    // A height of zero would also divide by zero in the aspect below.
    if (frame.width <= 0 || frame.height <= 0) return;
    CameraView view;
    int mask = engine::LayerMask::Everything;
    if (const engine::Camera* camera = engine::Camera::main()) {
        view = {camera->worldToCameraMatrix(), camera->projectionMatrix()};
        mask = camera->cullingMask;
    } else {
        float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
        view = GameCameraView({0, 0, 0}, kStandInSize, aspect);
    }
    renderer->BeginFrame(frame.engine.world(), view.view.m, view.projection.m, frame.engine.renderSettings,
                         frame.time, mask, frame.width, frame.height);
    renderer->DrawOpaque();
}

}  // namespace render::world
