/*
 * Prepares the cameras for the title: takes one layer off the main camera, then stops the pinch
 * camera and widens the view. The two halves are independent, so either still happens when the
 * other's camera is absent.
 */
#include "content/boot/TitleStage.h"

#include "economy/scene/GameManager.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/PinchCamera.h"
#include "engine/VirtualCamera.h"
#include "ui/UIManager.h"

namespace content::boot {

void TitleStage::Start() {
    if (engine::Camera* camera = engine::Camera::main()) {
        int ui = engine::LayerMask::NameToLayer(UIManager::uiLayer);
        // Clears one bit only: layer 5 would remove 32 from the mask.
        if (ui >= 0) camera->cullingMask = camera->cullingMask & ~(1 << ui);
    }
    engine::PinchCamera* pinch = GameManager::instance ? GameManager::instance->cam.pinchCamera : nullptr;
    if (!pinch || !pinch->virtualCamera) return;
    pinch->SetEnabled(false);
    // Worked out from the pinch camera's zoom and not the current lens: a zoom of 10 opens at 17.
    pinch->virtualCamera->lens.orthographicSize = pinch->zoom * openingZoom;
}

}  // namespace content::boot
