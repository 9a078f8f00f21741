#pragma once
// A panel standing in the world (a floating sign): while it lives it is one of the HUD's
// world-space panels, popped in again when the play layout returns, and one of the pinch
// camera's world canvases.

#include "engine/Component.h"

namespace engine {
class PinchCamera;
}

class WorldUICanvas : public engine::Component {
public:
    engine::PinchCamera* pinchCamera = nullptr;  // set with the panel; none in a bare scene

    // Registers the panel; derived signs call it from their own Start first.
    void Start() override;
    void OnDisable() override;
};
