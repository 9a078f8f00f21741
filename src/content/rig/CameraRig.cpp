/*
 * Builds the game's cameras and connects them to the pinch zoom and the touch controller.
 * BuildCameraRig places the cameras at one shared angle, gives them their lenses and then passes
 * the finished ones to PinchCamera and Controller, so the cameras have to be made first. The view
 * belongs to the main virtual camera, the follow camera takes over by priority when it is
 * activated, and the disabled target camera serves the controls.
 */
#include "content/rig/CameraRig.h"

#include "editing/Controller.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PinchCamera.h"
#include "engine/VirtualCamera.h"

namespace content {

namespace {

constexpr float kNearClip = GetCamera::kNearClip;
constexpr float kFarClip = 1000;
constexpr int kMainPriority = 10;
constexpr int kFollowPriority = 20;  // live whenever it is active

engine::GameObject* Place(const char* name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles(kViewAngles);
    return object;
}

void SetLens(engine::Camera* camera, float size) {
    camera->orthographic = true;
    camera->orthographicSize = size;
    camera->nearClipPlane = kNearClip;
    camera->farClipPlane = kFarClip;
}

engine::VirtualCamera* MakeVirtualCamera(const char* name, engine::Vector3 position, int priority,
                                         float size) {
    auto* camera = Place(name, position)->AddComponent<engine::VirtualCamera>();
    camera->priority = priority;
    camera->lens.orthographicSize = size;
    camera->lens.nearClipPlane = kNearClip;
    camera->lens.farClipPlane = kFarClip;
    return camera;
}

engine::Camera* MainCamera(engine::Vector3 position, float size) {
    // A camera that is already there is returned untouched: the position and size passed in are
    // not applied to it.
    if (engine::Camera* existing = engine::Camera::main()) return existing;
    engine::GameObject* object = Place("Main Camera", position);
    object->tag = "MainCamera";
    auto* camera = object->AddComponent<engine::Camera>();
    SetLens(camera, size);
    return camera;
}

}  // namespace

CameraRig BuildCameraRig(const CameraRigSettings& settings) {
    CameraRig rig;
    // For a lookAt of (0, 0, 0) and a hand-over distance of 210 the view is at about (-210, 297,
    // 210).
    engine::Vector3 view = settings.lookAt + kViewOffset;

    rig.mainCam = MainCamera(view, settings.zoom);
    rig.brain = rig.mainCam->GetComponent<engine::CameraBrain>();
    if (!rig.brain) rig.brain = rig.mainCam->gameObject->AddComponent<engine::CameraBrain>();

    rig.main_Camera = MakeVirtualCamera("CM Main", view, kMainPriority, settings.zoom);
    rig.follow_Camera = MakeVirtualCamera("CM Follow", settings.lookAt, kFollowPriority, settings.followSize);
    // Its priority of 20 beats the main camera's 10, so left active it would hold the view from
    // the start.
    rig.follow_Camera->gameObject->SetActive(false);

    rig.targetCamera = Place("Target Camera", view)->AddComponent<engine::Camera>();
    SetLens(rig.targetCamera, settings.zoom);
    rig.targetCamera->SetEnabled(false);

    rig.pinchCamera = rig.main_Camera->gameObject->AddComponent<engine::PinchCamera>();
    rig.pinchCamera->zoomMin = settings.zoomMin;
    rig.pinchCamera->zoomMax = settings.zoomMax;
    // The same zoom that both lenses were given above, so the pinch starts from what is on screen.
    rig.pinchCamera->zoom = settings.zoom;
    rig.pinchCamera->virtualCamera = rig.main_Camera;
    rig.pinchCamera->camera = rig.targetCamera;

    Controller* c = engine::GameObject::Create("Camera Controller")->AddComponent<Controller>();
    c->targetCamera = rig.targetCamera;
    // The virtual camera's transform, whereas mainCam below is the real camera that carries the
    // brain.
    c->mainCamera = rig.main_Camera->transform();
    c->mainCam = rig.mainCam;
    c->followCam = rig.follow_Camera;
    c->dampeing = settings.dampeing;
    // The bounds hold for the camera, which stands off from its ground point. With an offset of
    // -210 in x, a min_X of -1000 lets the view's centre go down to -790.
    c->min_X = settings.min_X;
    c->max_X = settings.max_X;
    c->min_Z = settings.min_Z;
    c->max_Z = settings.max_Z;
    c->play_LayerMask = settings.play_LayerMask;
    c->create_LayerMask = settings.create_LayerMask;
    c->change_LayerMask = settings.change_LayerMask;
    rig.controller = c;
    return rig;
}

}  // namespace content
