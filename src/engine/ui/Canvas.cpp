#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

struct Walk {
    const std::function<void(Graphic&, const UiNodeState&)>& visit;
    std::vector<RectTransform*> masks;

    void Visit(GameObject* object, UiNodeState state) {
        if (auto* group = object->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
            if (group->ignoreParentGroups) state = UiNodeState{};
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
        bool masked = false;
        if (auto* mask = object->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
            if (auto* rt = dynamic_cast<RectTransform*>(object->transform())) {
                masks.push_back(rt);
                masked = true;
            }
        state.masks = masks;
        for (const auto& c : object->Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(*g, state);
        for (Transform* child : object->transform()->Children())
            if (child->gameObject->activeSelf() && !child->gameObject->IsDestroyed())
                Visit(child->gameObject, state);
        if (masked) masks.pop_back();
    }
};

}  // namespace

const UiWorldCamera& Canvas::worldCamera() {
    static const UiWorldCamera mainCamera{
        [](Vector3 p) {
            Camera* camera = Camera::main();
            return camera ? camera->WorldToScreenPoint(p) : Vector3{0, 0, -1};
        },
        [] {
            Camera* camera = Camera::main();
            return camera ? static_cast<unsigned>(camera->cullingMask.value) : 0u;
        }};
    return worldCameraValue.worldToScreen ? worldCameraValue : mainCamera;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float t = Clamp01(match);
    return std::exp2(Lerp(std::log2(sx), std::log2(sy), t));
}

void Canvas::Awake() {
    // Not fitted to the screen here: whoever adds it may still make it a world-space canvas.
    if (!rectTransform())
        LogError("ui: the canvas " + gameObject->name + " needs a RectTransform (ui::CreateCanvas)");
}

void Canvas::ApplyScreen() {
    ApplyScreen(Screen::width(), Screen::height());
}

void Canvas::ApplyScreen(int width, int height) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
        appliedScale = ScaleFor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(screen / appliedScale);
        rt->SetLocalScale({appliedScale, appliedScale, 1});
        rt->SetRotation(Quaternion::identity());
        rt->SetPosition({screen.x / 2, screen.y / 2, 0});
    }
    rt->SyncTree();
}

std::optional<std::array<Vector3, 4>> Canvas::ScreenCorners(RectTransform& rect) const {
    std::array<Vector3, 4> corners = rect.GetWorldCorners();
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        for (Vector3& c : corners) c.z = 0;
        return corners;
    }
    const UiWorldCamera& camera = worldCamera();
    if (!camera.worldToScreen) return std::nullopt;
    for (Vector3& c : corners) {
        c = camera.worldToScreen(c);
        if (c.z <= 0) return std::nullopt;
    }
    return corners;
}

bool Canvas::QuadContains(const std::array<Vector3, 4>& q, Vector2 p) {
    // Inside a convex quad: on the same side of all four edges (either winding).
    bool anyPositive = false, anyNegative = false;
    float area = 0;
    for (size_t i = 0; i < 4; ++i) {
        Vector3 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0;
        anyNegative = anyNegative || cross < 0;
        area += a.x * b.y - b.x * a.y;
    }
    return std::abs(area) > 1e-6f && !(anyPositive && anyNegative);
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const UiNodeState&)>& visit) {
    Walk walk{visit, {}};
    walk.Visit(gameObject, UiNodeState{});
}

std::vector<Canvas*> Canvas::RootCanvases() {
    World* w = World::Current();
    return w ? RootCanvases(*w) : std::vector<Canvas*>{};
}

std::vector<Canvas*> Canvas::RootCanvases(World& w) {
    std::vector<Canvas*> screen, world;
    w.ForEachLiveComponent([&](Component* c) {
        auto* canvas = dynamic_cast<Canvas*>(c);
        if (!canvas || !canvas->isRootCanvas() || !canvas->rectTransform()) return;
        (canvas->renderMode == RenderMode::WorldSpace ? world : screen).push_back(canvas);
    });
    std::stable_sort(screen.begin(), screen.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    screen.insert(screen.end(), world.begin(), world.end());
    return screen;
}

}  // namespace engine
