/*
 * Hands the UI renderer the main camera's projection times view and its culling mask; without a
 * main camera it passes a null matrix and a mask of all layers.
 */
#include "render/ui/UiPass.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Matrix4x4.h"

namespace render::ui {

void UiPass::Draw(const FrameContext& frame) {
    engine::Camera* camera = engine::Camera::main();
    engine::Matrix4x4 viewProjection;
    unsigned mask = ~0u;
    if (camera) {
        viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        mask = static_cast<unsigned>(camera->cullingMask.value);
    }
    renderer.Draw(frame.engine.world(), frame.width, frame.height, camera ? viewProjection.m : nullptr, mask);
}

}  // namespace render::ui
