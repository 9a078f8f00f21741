#include "render/world/WorldPass.h"

#include "engine/Engine.h"
#include "render/world/CameraMath.h"

namespace render::world {

void WorldPass::Draw(const FrameContext& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    CameraView camera = GameCameraView({0, 0, 0}, kStandInSize, aspect);
    renderer.Draw(frame.engine.world(), camera.view.m, camera.projection.m, frame.engine.renderSettings, frame.time);
}

}  // namespace render::world
