#include "engine/PinchCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/VirtualCamera.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Below this finger distance (pixels) a pinch has no meaningful scale.
constexpr float kMinPinchDistance = 1;

// How much the two first fingers spread since the last frame (> 1: apart), or 1.
float PinchSpread() {
    if (Input::touchCount() < 2) return 1;
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) return 1;
    float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float now = Vector2::Distance(a.position, b.position);
    return before >= kMinPinchDistance && now >= kMinPinchDistance ? now / before : 1;
}

// A wheel over a scrolling list scrolls the list; the world stays where it is.
bool WheelScrollsUI() {
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(Input::mousePosition());
    return !hits.empty() && EventSystem::FindHandler(hits.front().gameObject, PointerEventType::Scroll);
}
}  // namespace

void PinchCamera::AddWorldCanvas(Component* canvas) {
    if (canvas && std::find(canvases.begin(), canvases.end(), canvas) == canvases.end())
        canvases.push_back(canvas);
}

void PinchCamera::RemoveWorldCanvas(Component* canvas) {
    std::erase(canvases, canvas);
}

void PinchCamera::Awake() {
    if (!virtualCamera) virtualCamera = GetComponent<VirtualCamera>();
}

void PinchCamera::Update() {
    // Spreading the fingers or rolling the wheel forward brings the world closer.
    zoom /= PinchSpread();
    if (float wheel = Input::mouseScrollDelta(); wheel != 0 && !WheelScrollsUI())
        zoom *= std::pow(1 + wheelStep, -wheel);
    ApplyZoom();
}

void PinchCamera::LateUpdate() {
    ApplyZoom();
}

void PinchCamera::ApplyZoom() {
    zoom = std::clamp(zoom, zoomMin, std::max(zoomMin, zoomMax));
    if (virtualCamera) virtualCamera->lens.orthographicSize = zoom;
    if (camera) camera->orthographicSize = zoom;
}

}  // namespace engine
