#pragma once
// The touch controller's camera mode: the part of the controller the HUD writes and reads.
// The controller derives from ControllerMode, so its modes read Controller::CameraMode and its
// field is Controller::cameraMode; the HUD reaches it through a ControllerMode pointer.

class ControllerMode {
public:
    enum class CameraMode { Play = 0, Create = 1, Change = 2, Watch = 3 };

    CameraMode cameraMode = CameraMode::Play;
};
