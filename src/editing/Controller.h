#pragma once
// The touch controller: one finger on the world pans the view or taps world objects, by the
// camera mode the HUD sets. Two or more fingers are left to the pinch camera.
//
// The controller never moves the visible camera. It moves targetCamera, the reference of
// every screen-to-world conversion, and each frame glides the main virtual camera towards it.
// Disabling the component (as the game manager does while the follow camera flies) stops both
// the input and the glide.
//
// The desktop build is played with the mouse: when no finger is down and a mouse has been
// used, the left button drives the Desktop_* handlers (press = began, held = moved, release =
// ended) instead of the touch handlers.
//
// A touch (or press) acts only from its own start: a drag pans or turns, and a release taps,
// only when this touch recorded where it started, and a second finger drops that start for
// good. So a touch that began on the HUD, on nothing in change mode, or as part of a pinch
// never makes the view jump to an old grab point and never taps.

#include "editing/CameraMode.h"
#include "editing/PlacementHandle.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Transform;
class VirtualCamera;
struct RaycastHit;
}  // namespace engine

class TapTarget;

// The camera mode (Controller::CameraMode, cameraMode) comes from ControllerMode, the part of the
// controller the HUD writes.
class Controller : public engine::Component, public ControllerMode {
public:
    // A tap is a touch during which the target camera travelled at most this far.
    static constexpr float kTapTravel = 0.1f;

    engine::Camera* targetCamera = nullptr;
    float dampeing = 5;  // glide rate per second; dampeing x dt >= 1 snaps
    engine::Vector3 mouseStart;
    engine::Vector3 cameraStartPos;  // watch mode: the follow camera's angles
    engine::Vector3 cameraMovePos;
    engine::Transform* mainCamera = nullptr;  // the rig's main virtual camera
    engine::Camera* mainCam = nullptr;
    engine::VirtualCamera* followCam = nullptr;
    engine::LayerMask play_LayerMask = engine::LayerMask::Everything;
    engine::LayerMask create_LayerMask = engine::LayerMask::Everything;
    engine::LayerMask change_LayerMask = engine::LayerMask::Everything;
    float scroll_Speed = 1;
    bool uiTouch = false;
    float min_X = -1000, max_X = 1000, min_Z = -1000, max_Z = 1000;
    TapTarget* selectBuilder = nullptr;  // the house held in change mode
    bool selectedObject = false;
    PlacementHandle* target = nullptr;

    // True when the UI ray cast at the screen position hits any UI element. Without an event
    // system nothing is over UI.
    static bool IsPointerOverUIObject(engine::Vector2 pos);

    void HitEvent(const engine::RaycastHit& hit);

    // Touch handlers of the four modes.
    void PlayMode();
    void CreateMode();
    void ChangeMode();
    void WatchMode();
    // Mouse handlers of the four modes.
    void Desktop_Play();
    void Desktop_Create();
    void Desktop_Change();
    void Desktop_Watch();

    void Awake() override;
    void Update() override;

private:
    enum class Pointer { Touch, Mouse };
    // Play mode keeps the target camera at the main virtual camera's height; the others keep its own.
    enum class PanHeight { MainVirtualCamera, Own };
    // A mode's handling of one pointer event; false stops the touches of this frame.
    using Handler = bool (Controller::*)(engine::TouchPhase, engine::Vector2, Pointer);

    static Handler HandlerOf(CameraMode mode);
    void WalkTouches(Handler handler);
    void WalkMouse(Handler handler);
    bool Play(engine::TouchPhase phase, engine::Vector2 pos, Pointer from);
    bool Create(engine::TouchPhase phase, engine::Vector2 pos, Pointer from);
    bool Change(engine::TouchPhase phase, engine::Vector2 pos, Pointer from);
    bool Watch(engine::TouchPhase phase, engine::Vector2 pos, Pointer from);

    // A new touch: the per-touch state of the last one is gone, even if its end was never seen.
    void BeginTouch();
    engine::Vector3 ScreenToWorld(engine::Vector2 pos) const;
    void PanStart(engine::Vector2 pos);
    void PanStep(engine::Vector2 pos, PanHeight height);
    bool CastRay(engine::Vector2 pos, engine::LayerMask mask, engine::RaycastHit& hit) const;
    bool IsTap() const;
    // A release that is not over UI: taps what the ray hits, if the touch was a tap.
    void TapAt(engine::Vector2 pos, engine::LayerMask mask);
    void MoveHandle(engine::Vector2 pos);
    float WatchWorldX(engine::Vector2 pos) const;
    void WatchStart(engine::Vector2 pos);
    void WatchTurn(engine::Vector2 pos);
    void Glide();

    bool touchStarted = false;  // this touch recorded its start (pan start or watch start)
    bool missingCameraLogged = false;
};
