#pragma once
// The player's zoom: the mouse wheel (unless it is over a scrolling list) and a two-finger
// pinch change the zoom value, which is the orthographic size given to the virtual camera (and
// to a camera, such as the one the touch controller converts screen points with). The zoom
// always stays within [zoomMin, zoomMax]; code and tweens may set it too. A disabled pinch
// camera neither reads input nor touches the lens.

#include <vector>

#include "engine/Component.h"

namespace engine {

class Camera;
class VirtualCamera;

class PinchCamera : public Component {
public:
    float zoom = 100;
    float zoomMin = 20;
    float zoomMax = 190;
    float wheelStep = 0.1f;  // share of the zoom one wheel notch changes

    // Set by the scene; without one the virtual camera on this object is used.
    VirtualCamera* virtualCamera = nullptr;
    Camera* camera = nullptr;

    // World-space labels registered by the game (they add and remove themselves).
    void AddWorldCanvas(Component* canvas);
    void RemoveWorldCanvas(Component* canvas);
    const std::vector<Component*>& worldCanvases() const { return canvases; }

    void Awake() override;
    void Update() override;
    // After routines and tweens have moved the zoom, so the lens shows this frame's value.
    void LateUpdate() override;

private:
    void ApplyZoom();
    std::vector<Component*> canvases;
};

}  // namespace engine
