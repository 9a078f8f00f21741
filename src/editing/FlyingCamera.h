#pragma once
// A free-fly camera for looking around the world during development: mouse axes turn it,
// the movement axes and Space / left Shift fly it.
//
// The engine has no keyboard or axis input, so the camera reads `axes`, which whoever drives
// it (the desktop app, a tool, a test) fills every frame before the update.

#include "engine/Component.h"

class FlyingCamera : public engine::Component {
public:
    // This frame's input, as the usual axes: "Horizontal" and "Vertical" in [-1, 1], "Mouse X"
    // and "Mouse Y" the mouse movement scaled by its sensitivity.
    struct Axes {
        float horizontal = 0;
        float vertical = 0;
        float mouseX = 0;
        float mouseY = 0;
        bool space = false;
        bool leftShift = false;
    };

    float movementSpeed = 1;
    float lookSpeed = 1;
    float pitch = 0;  // degrees, within [-90, 90] once it has flown
    float yaw = 0;    // degrees
    Axes axes;

    void Awake() override;
    void Update() override;
};
