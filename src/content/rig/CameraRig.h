#pragma once
// The camera rig of the game scene: the main camera with its brain, the player's (main)
// virtual camera with the pinch zoom, the follow virtual camera, the target camera and the
// touch controller that moves it.
//
// Every camera looks down at 45 degrees towards +x -z (Euler 45, -225, 0) and sits
// kViewOffset away from the ground point it looks at, so that the game manager's hand-over,
// which puts the main camera at (x - 210, its height, z + 210) of the followed spot, looks
// straight at that spot. The follow camera sits on its target (no offset); it is inactive
// until the game points it at something.
//
// The target camera's Camera component is disabled: it draws nothing and is never the main
// camera, but converts screen points with the same projection as the view.

#include <numbers>

#include "economy/scene/GetCamera.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class CameraBrain;
class PinchCamera;
class VirtualCamera;
}  // namespace engine

class Controller;

namespace content {

inline constexpr engine::Vector3 kViewAngles = GetCamera::kViewAngles;
// From the looked-at ground point to the camera: 420 units back along the view axis, which
// comes down at 45 degrees.
inline constexpr engine::Vector3 kViewOffset{
    -GetCamera::kHandOver, GetCamera::kHandOver* std::numbers::sqrt2_v<float>, GetCamera::kHandOver};

struct CameraRigSettings {
    engine::Vector3 lookAt;  // the ground point the view starts on
    float zoom = 100;        // orthographic size, half the view's height in world units
    float zoomMin = 20;
    float zoomMax = 190;
    float followSize = 60;  // the follow camera's starting size (the game sets it per flight)
    float dampeing = 5;     // the view's glide rate towards the target camera, per second
    // Pan bounds of the target camera's position (not of the looked-at point).
    float min_X = -1000, max_X = 1000, min_Z = -1000, max_Z = 1000;
    // What a tap may hit in play, create and change mode.
    engine::LayerMask play_LayerMask = engine::LayerMask::Everything;
    engine::LayerMask create_LayerMask = engine::LayerMask::Everything;
    engine::LayerMask change_LayerMask = engine::LayerMask::Everything;
};

struct CameraRig {
    engine::Camera* mainCam = nullptr;  // "Main Camera", tagged "MainCamera"
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* main_Camera = nullptr;
    engine::VirtualCamera* follow_Camera = nullptr;
    engine::PinchCamera* pinchCamera = nullptr;  // on the main virtual camera's object
    engine::Camera* targetCamera = nullptr;
    Controller* controller = nullptr;
};

// Builds the rig in the active scene. A camera already tagged "MainCamera" is used as the main
// camera (given a brain if it has none); otherwise one is made.
CameraRig BuildCameraRig(const CameraRigSettings& settings = {});

}  // namespace content
