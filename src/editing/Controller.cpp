/*
 * Turns touches, or the mouse when there are none, into taps, pans, handle drags and watch turns.
 * Update picks the handler for cameraMode, and WalkTouches or WalkMouse feeds it phases. Began has
 * to come first: BeginTouch clears what the last gesture left, and PanStart or WatchStart records
 * the new starting point. Pans move targetCamera, and Glide then draws mainCamera after it. The
 * flags uiTouch, selectedObject, target and touchStarted are shared by the modes and last one
 * gesture, while selectBuilder outlives it.
 */
#include "editing/Controller.h"

#include <algorithm>

#include "editing/TapTarget.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/VirtualCamera.h"
#include "engine/ui/EventSystem.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// If the limits are crossed, low wins: with low 5 and high 3 the result is 5.
float Clamp(float v, float low, float high) {
    return std::max(low, std::min(v, high));
}

// The tap target on the object itself (not its children) that comes first in tap order.
// Taps are rare, so looking the targets up on the tapped object is fine.
TapTarget* FirstTapTarget(engine::GameObject* object) {
    TapTarget* first = nullptr;
    for (TapTarget* t : object->GetComponentsInChildren<TapTarget>(true)) {
        // TapTarget is an interface beside Component, so the cast is what gives access to the
        // object it sits on. On equal order the one found first stays.
        auto* component = dynamic_cast<engine::Component*>(t);
        if (component && component->gameObject == object && (!first || t->Order() < first->Order()))
            first = t;
    }
    return first;
}

// The house on the object, if the first tap target there is one.
TapTarget* HouseOn(engine::GameObject* object) {
    TapTarget* first = FirstTapTarget(object);
    // A house that shares its object with an earlier target is not reported, so selecting a house
    // and tapping it agree on which target counts.
    return first && first->Order() == TapTarget::TapOrder::House ? first : nullptr;
}

}  // namespace

bool Controller::IsPointerOverUIObject(Vector2 pos) {
    // Without an event system nothing counts as UI, and touches go to the world.
    return engine::EventSystem::current() && engine::EventSystem::IsPointerOverUI(pos);
}

void Controller::Awake() {
    if (!mainCam) mainCam = engine::Camera::main();
}

void Controller::Update() {
    if (!targetCamera) {
        if (!missingCameraLogged) engine::LogError("Controller: no target camera, touches are ignored");
        missingCameraLogged = true;
        // Leaves before Glide too, which reads the target camera without a test.
        return;
    }
    Handler handler = HandlerOf(cameraMode);
    if (engine::Input::touchCount() > 0)
        WalkTouches(handler);
    else if (engine::Input::mousePresent())
        WalkMouse(handler);
    Glide();
}

// --- Dispatch -------------------------------------------------------------------------------

void Controller::PlayMode() {
    // These named entries fix the handler whatever cameraMode says, but HitEvent still goes by
    // cameraMode, so the two should agree. They also skip Update's test, so targetCamera must be
    // set.
    WalkTouches(&Controller::Play);
}
void Controller::CreateMode() {
    WalkTouches(&Controller::Create);
}
void Controller::ChangeMode() {
    WalkTouches(&Controller::Change);
}
void Controller::WatchMode() {
    WalkTouches(&Controller::Watch);
}
void Controller::Desktop_Play() {
    WalkMouse(&Controller::Play);
}
void Controller::Desktop_Create() {
    WalkMouse(&Controller::Create);
}
void Controller::Desktop_Change() {
    WalkMouse(&Controller::Change);
}
void Controller::Desktop_Watch() {
    WalkMouse(&Controller::Watch);
}

Controller::Handler Controller::HandlerOf(CameraMode mode) {
    switch (mode) {
        case CameraMode::Create:
            return &Controller::Create;
        case CameraMode::Change:
            return &Controller::Change;
        case CameraMode::Watch:
            return &Controller::Watch;
        default:
            return &Controller::Play;
    }
}

// With two or more fingers no handler is called. The finger left after a pinch still sends Moved
// and Ended, but with touchStarted false it neither pans nor taps until a new Began. A handler
// that returns false ends the walk for this update.
void Controller::WalkTouches(Handler handler) {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (engine::Input::touchCount() > 1) {
            touchStarted = false;  // a pinch: what the first finger started is over
            return;
        }
        engine::Touch touch = engine::Input::GetTouch(i);
        if (!(this->*handler)(touch.phase, touch.position, Pointer::Touch)) return;
    }
}

void Controller::WalkMouse(Handler handler) {
    Vector2 pos = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0))
        (this->*handler)(TouchPhase::Began, pos, Pointer::Mouse);
    else if (engine::Input::GetMouseButton(0))
        (this->*handler)(TouchPhase::Moved, pos, Pointer::Mouse);
    // Tested apart from the press, so a click that goes down and up within one update gives both
    // Began and Ended and still counts as a tap.
    if (engine::Input::GetMouseButtonUp(0)) (this->*handler)(TouchPhase::Ended, pos, Pointer::Mouse);
}

// --- The four modes -------------------------------------------------------------------------

bool Controller::Play(TouchPhase phase, Vector2 pos, Pointer) {
    switch (phase) {
        case TouchPhase::Began:
            BeginTouch();
            if (IsPointerOverUIObject(pos))
                uiTouch = true;
            else
                PanStart(pos);
            return true;
        case TouchPhase::Moved:
            // A touch that began on UI never pans, even after sliding off it.
            if (uiTouch) return false;
            if (!IsPointerOverUIObject(pos)) PanStep(pos, PanHeight::MainVirtualCamera);
            return true;
        case TouchPhase::Ended:
            // Must run before uiTouch is cleared, because HitEvent refuses a touch that began on
            // UI. Sliding off a button and letting go over a house thus taps nothing.
            if (!IsPointerOverUIObject(pos)) TapAt(pos, play_LayerMask);
            uiTouch = false;
            return true;
        default:
            return true;
    }
}

bool Controller::Create(TouchPhase phase, Vector2 pos, Pointer from) {
    switch (phase) {
        case TouchPhase::Began: {
            BeginTouch();
            if (IsPointerOverUIObject(pos)) {
                uiTouch = true;
                return true;
            }
            engine::RaycastHit hit;
            // Create mode acts on the press, not the release: the handle has to be held before the
            // first Moved arrives. PanStart still follows, but PanStep is not called while a
            // handle is held.
            if (CastRay(pos, create_LayerMask, hit)) HitEvent(hit);
            PanStart(pos);
            return true;
        }
        case TouchPhase::Moved:
            // The mouse moves a handle or pans without looking at uiTouch.
            if (uiTouch && from == Pointer::Touch) return false;
            if (selectedObject && target)
                MoveHandle(pos);
            else if (!selectedObject && !IsPointerOverUIObject(pos))
                PanStep(pos, PanHeight::Own);
            return true;
        case TouchPhase::Ended:
            target = nullptr;
            uiTouch = false;
            selectedObject = false;
            return true;
        default:
            return true;
    }
}

bool Controller::Change(TouchPhase phase, Vector2 pos, Pointer) {
    switch (phase) {
        case TouchPhase::Began: {
            BeginTouch();
            bool overUI = IsPointerOverUIObject(pos);
            engine::RaycastHit hit;
            // A press that hits nothing in change_LayerMask never reaches PanStart, so it can
            // neither pan nor tap.
            if (!overUI && CastRay(pos, change_LayerMask, hit)) {
                // Holds only a house that was already selected. The first tap on a house selects
                // it on release, through TapAt and HitEvent.
                if (selectBuilder && HouseOn(hit.collider->gameObject) == selectBuilder)
                    selectedObject = true;
                PanStart(pos);
            } else if (overUI) {
                uiTouch = true;
            }
            return true;
        }
        case TouchPhase::Moved:
            if (uiTouch) return false;
            // A held house stays where it is and keeps the view still.
            if (selectedObject && selectBuilder) return true;
            if (!IsPointerOverUIObject(pos)) PanStep(pos, PanHeight::Own);
            return true;
        case TouchPhase::Ended:
            if (!IsPointerOverUIObject(pos)) TapAt(pos, change_LayerMask);
            selectedObject = false;
            uiTouch = false;
            return true;
        default:
            return true;
    }
}

bool Controller::Watch(TouchPhase phase, Vector2 pos, Pointer from) {
    switch (phase) {
        case TouchPhase::Began:
            BeginTouch();
            if (IsPointerOverUIObject(pos))
                uiTouch = true;
            else
                WatchStart(pos);
            return true;
        case TouchPhase::Moved:
            // The mouse turns the camera even over UI.
            if (from == Pointer::Touch && IsPointerOverUIObject(pos)) return false;
            WatchTurn(pos);
            return true;
        case TouchPhase::Ended:
            if (from == Pointer::Touch) uiTouch = false;
            return true;
        default:
            return true;
    }
}

// --- Taps -----------------------------------------------------------------------------------

void Controller::HitEvent(const engine::RaycastHit& hit) {
    if (uiTouch || !hit.collider) return;
    engine::GameObject* object = hit.collider->gameObject;
    switch (cameraMode) {
        case CameraMode::Play:
            if (TapTarget* first = FirstTapTarget(object)) first->OnTapped();
            break;
        case CameraMode::Create:
            if (auto* handle = object->GetComponent<PlacementHandle>()) {
                // The flag and the handle are set together, since dragging in Create needs both.
                selectedObject = true;
                target = handle;
            } else {
                selectedObject = false;
            }
            break;
        case CameraMode::Change:
            // A house already selected is kept; tapping another does not replace it.
            if (!selectBuilder)
                if (TapTarget* house = HouseOn(object)) selectBuilder = house;
            break;
        case CameraMode::Watch:
            break;
    }
}

bool Controller::CastRay(Vector2 pos, engine::LayerMask mask, engine::RaycastHit& hit) const {
    engine::Ray ray = targetCamera->ScreenPointToRay(pos);
    return engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, mask);
}

bool Controller::IsTap() const {
    // Measures how far the camera moved, not the finger or the time, so a long still press is a
    // tap too. Without a recorded start the answer is no.
    return touchStarted && Vector3::Distance(cameraStartPos, cameraMovePos) <= kTapTravel;
}

void Controller::TapAt(Vector2 pos, engine::LayerMask mask) {
    engine::RaycastHit hit;
    if (CastRay(pos, mask, hit) && IsTap()) HitEvent(hit);
}

// --- Pan, handle drag, watch turn, glide ----------------------------------------------------

void Controller::BeginTouch() {
    uiTouch = false;
    selectedObject = false;
    target = nullptr;
    touchStarted = false;
}

Vector3 Controller::ScreenToWorld(Vector2 pos) const {
    // The screen position is scaled before the conversion, so start and step points can be
    // compared only when both come through here.
    return targetCamera->ScreenToWorldPoint(Vector3{pos.x * scroll_Speed, pos.y * scroll_Speed, 0});
}

void Controller::PanStart(Vector2 pos) {
    Vector3 camera = targetCamera->transform()->position();
    Vector3 p = ScreenToWorld(pos);
    mouseStart = {p.x, camera.y, p.z};
    // Equal at first, so a press without any move has travelled 0 and passes as a tap.
    cameraStartPos = cameraMovePos = camera;
    touchStarted = true;
}

void Controller::PanStep(Vector2 pos, PanHeight height) {
    if (!touchStarted) return;
    engine::Transform* camera = targetCamera->transform();
    Vector3 p = ScreenToWorld(pos);
    // The point p moves with the camera, so steps do not add up. Say the camera is at x 10 and the
    // press was at 12: a finger now at 15 moves the camera to 7. On the next step the same finger
    // reads 12 again and the camera stays.
    Vector3 moved = camera->position() - Vector3{p.x - mouseStart.x, 0, p.z - mouseStart.z};
    moved.x = Clamp(moved.x, min_X, max_X);
    moved.z = Clamp(moved.z, min_Z, max_Z);
    // Play takes the height of mainCamera; Create and Change keep the target camera's own.
    if (height == PanHeight::MainVirtualCamera && mainCamera) moved.y = mainCamera->position().y;
    camera->SetPosition(moved);
    cameraMovePos = moved;
}

void Controller::MoveHandle(Vector2 pos) {
    engine::Ray ray = targetCamera->ScreenPointToRay(pos);
    engine::Plane level(Vector3::up(), target->transform()->position());
    float enter = 0;
    // A ray that misses the level plane leaves the handle where it is.
    if (!level.Raycast(ray, enter)) return;
    float grid = target->GridSize();
    // Written as a negation so that NaN is refused along with zero and negatives; the divisions
    // below need a positive size.
    if (!(grid > 0)) {
        engine::LogError("Controller: a placement handle without a grid size cannot be moved");
        return;
    }
    Vector3 q = ray.GetPoint(enter);
    // Snaps to the grid: with a size of 10, a hit at x 23 goes to 20 and one at 27 goes to 30. The
    // height is set to 0, whatever it was.
    target->transform()->SetPosition(
        {engine::RoundToEven(q.x / grid) * grid, 0, engine::RoundToEven(q.z / grid) * grid});
}

float Controller::WatchWorldX(Vector2 pos) const {
    // The finger's sideways position goes in as the screen's y, and the world x that comes out
    // serves as the turning measure. WatchStart uses the same formula, so the difference starts at
    // 0.
    return targetCamera->ScreenToWorldPoint(Vector3{0, pos.x * scroll_Speed, 0}).x;
}

void Controller::WatchStart(Vector2 pos) {
    mouseStart = targetCamera->ScreenToWorldPoint(Vector3{0, pos.x * scroll_Speed, 0});
    if (!followCam) return;
    engine::Transform* follow = followCam->transform();
    // In watch mode these two fields hold angles, not positions.
    cameraStartPos = cameraMovePos = follow->eulerAngles();
    follow->SetEulerAngles(cameraStartPos);
    touchStarted = true;
}

void Controller::WatchTurn(Vector2 pos) {
    if (!touchStarted || !followCam) return;
    engine::Transform* follow = followCam->transform();
    Vector3 angles = follow->eulerAngles();
    // Only the yaw changes: with a start of 4 and a finger now at 6, a yaw of 90 becomes 88.
    follow->SetEulerAngles({angles.x, angles.y - (WatchWorldX(pos) - mouseStart.x), angles.z});
}

void Controller::Glide() {
    if (!mainCamera) return;
    // Covers a share of the remaining way, so the camera slows as it arrives: a factor of 5 over
    // 0.02 s moves it a tenth. The clamp stops a long frame from carrying it past the target.
    float t = engine::Clamp01(dampeing * engine::Time::deltaTime());
    mainCamera->SetPosition(Vector3::Lerp(mainCamera->position(), targetCamera->transform()->position(), t));
}
