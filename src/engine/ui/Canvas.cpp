/*
 * Registers enabled canvases per world, picks out and orders the root ones, fits screen-space
 * canvases to the screen and flattens each canvas's tree into a draw list. OnEnable and OnDisable
 * feed the registry, and RootCanvases works the roots out again when its counters or the
 * hierarchy's have moved on. In a canvas, MakeList fills the entries, groups and mask chains
 * together; entries point into the others by index, so they hold only as a set. A reader calls
 * DrawList, then RefreshStates, then StateOf for an entry. Corners are kept against revision
 * numbers and, for the world camera, a view stamp.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// The live canvases of one world, by creation order, and the root canvases worked out from
// them (again only when a canvas came or went, or anything changed parent).
struct CanvasRegistry {
    // Not owned: a canvas adds itself when enabled and takes itself out when disabled.
    std::vector<Canvas*> live;
    // Raised at each insertion and removal; roots is stale whenever rootsVersion differs from it.
    unsigned long long version = 0;

    std::vector<Canvas*> roots;  // in creation order
    // The all-ones start differs from a fresh version, so the first read finds the roots.
    unsigned long long rootsVersion = ~0ull, rootsHierarchy = ~0ull;
    std::vector<Canvas*> ordered;  // roots in draw order
    // The sort keys behind ordered, one per root. sortingOrder and renderMode are plain fields
    // that raise no version when set, so changes show only by comparing.
    std::vector<std::pair<int, RenderMode>> orderedBy;
};

// Made on first use, so a canvas enabled during static initialization finds it ready.
std::unordered_map<const World*, CanvasRegistry>& Registries() {
    static std::unordered_map<const World*, CanvasRegistry> registries;
    return registries;
}

bool IsIdentity(Quaternion q) {
    return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
}

// Starts from the first corner rather than zero, so quads wholly on one side of the origin come
// out right. z is ignored.
void Bounds(const std::array<Vector3, 4>& quad, Vector2& min, Vector2& max) {
    min = max = {quad[0].x, quad[0].y};
    for (const Vector3& c : quad) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

// Everything the main camera's projection depends on.
struct ViewKey {
    const Camera* camera = nullptr;
    unsigned long long pose = 0;
    bool orthographic = false;
    float size = 0, fieldOfView = 0;
    int width = 0, height = 0;
    bool operator==(const ViewKey&) const = default;
};

// Only the last key is remembered: the views A, A, B, A get the stamps 1, 1, 2, 3. Going back to
// an earlier view costs a new projection but never reuses a wrong one. Stamps start at 1, which
// leaves 0 to mean that nothing may be kept.
unsigned long long StampOf(const Camera& camera) {
    static ViewKey last;
    static unsigned long long stamp = 0;
    ViewKey key{&camera,
                camera.transform()->poseRevision(),
                camera.orthographic,
                camera.orthographicSize,
                camera.fieldOfView,
                Screen::width(),
                Screen::height()};
    if (!(key == last) || stamp == 0) {
        last = key;
        ++stamp;
    }
    return stamp;
}

// live is sorted by creation, so the filtered roots are too. A canvas without a RectTransform is
// left out, as it has no rectangle to lay out.
void FindRoots(CanvasRegistry& r) {
    r.roots.clear();
    for (Canvas* c : r.live)
        if (c->rectTransform() && c->isRootCanvas()) r.roots.push_back(c);
    r.rootsVersion = r.version;
    r.rootsHierarchy = Transform::hierarchyRevision();
    r.orderedBy.clear();  // forces the sort below
}

// Screen-space canvases by sortingOrder (then creation), then world-space ones.
void OrderRoots(CanvasRegistry& r) {
    bool same = r.orderedBy.size() == r.roots.size();
    for (size_t i = 0; same && i < r.roots.size(); ++i)
        same = r.orderedBy[i] == std::pair{r.roots[i]->sortingOrder, r.roots[i]->renderMode};
    if (same) return;
    r.orderedBy.clear();
    for (Canvas* c : r.roots) r.orderedBy.emplace_back(c->sortingOrder, c->renderMode);
    r.ordered.clear();
    for (Canvas* c : r.roots)
        if (c->renderMode != RenderMode::WorldSpace) r.ordered.push_back(c);
    // The sort must be stable to keep creation order among equals: A, B, C with orders 5, 0, 5
    // become B, A, C. World-space canvases are appended afterwards, their sortingOrder unused
    // here.
    std::stable_sort(r.ordered.begin(), r.ordered.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : r.roots)
        if (c->renderMode == RenderMode::WorldSpace) r.ordered.push_back(c);
}

}  // namespace

// ---- the world camera ----

const UiWorldCamera& Canvas::worldCamera() {
    // The lambdas look the main camera up at each call, so this one static object follows a change
    // of main camera. Without a camera, z is -1 (behind) and the layer mask is 0, so nothing is
    // seen.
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

UiView UiView::Current() {
    UiView view;
    // The view points at the shared static camera and leaves its stamp at 0, so corners projected
    // through a custom camera are worked out anew each time.
    if (Canvas::worldCameraValue.worldToScreen)
        view.custom = &Canvas::worldCameraValue;
    else
        view.camera = Camera::main();
    if (view.camera) {
        view.projection = view.camera->Projection();
        view.viewStamp = StampOf(*view.camera);
    }
    return view;
}

bool UiView::Sees(int layer) const {
    if (custom) return custom->Sees(layer);
    // Bit number layer of the mask decides: mask 32 shows layer 5, since 32 >> 5 is 1. The layer
    // must lie in 0 to 31, as a wider shift is undefined.
    return camera && ((static_cast<unsigned>(camera->cullingMask.value) >> layer) & 1u);
}

Vector3 UiView::ToScreen(Vector3 world) const {
    if (custom) return custom->worldToScreen(world);
    return camera ? projection.ToScreen(world) : Vector3{0, 0, -1};
}

// ---- the canvas ----

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself. A disabled canvas above is passed
    // over, so switching an outer canvas can change the answer for inner ones.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // Keeps the divisions and logarithms below defined, for instance while a window has no size.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / reference.x, sy = screen.y / reference.y;
    // For the reference 1080x1920 and a screen of 2160x1920, sx is 2 and sy is 1: Expand gives 1
    // and Shrink gives 2.
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // In log space opposite factors cancel: sx 2 and sy 0.5 with match 0.5 blend 1 and -1 to 0, a
    // scale of 1, where a plain average would give 1.25.
    float t = Clamp01(match);
    return std::exp2(Lerp(std::log2(sx), std::log2(sy), t));
}

// A missing RectTransform is only reported; ApplyScreen then returns early and FindRoots skips the
// canvas.
void Canvas::Awake() {
    // Not fitted to the screen here: whoever adds it may still make it a world-space canvas.
    if (!rectTransform())
        LogError("ui: the canvas " + gameObject->name + " needs a RectTransform (ui::CreateCanvas)");
}

void Canvas::OnEnable() {
    // Remembered so that OnDisable looks in the same registry even if another world is current by
    // then.
    world = World::Current();
    CanvasRegistry& r = Registries()[world];
    auto later = [](const Canvas* a, const Canvas* b) { return a->creationOrder() < b->creationOrder(); };
    // Inserting by creation order, not appending, puts a canvas that is switched on again back in
    // its old place: 3 joining 1, 4 gives 1, 3, 4.
    r.live.insert(std::upper_bound(r.live.begin(), r.live.end(), this, later), this);
    ++r.version;
    listMade = false;  // what happened below while it was off went unwatched
}

void Canvas::OnDisable() {
    auto found = Registries().find(world);
    world = nullptr;
    if (found == Registries().end()) return;
    std::erase(found->second.live, this);
    ++found->second.version;
    // Dropping the empty registry keeps no key for a world that may be gone. It also ends the
    // lists inside it, so a reference from RootCanvases must not outlive this.
    if (found->second.live.empty()) Registries().erase(found);
}

void Canvas::ApplyScreen() {
    ApplyScreen(Screen::width(), Screen::height());
}

// Sets only what differs, so an unchanged screen and tree cost a few comparisons.
void Canvas::ApplyScreen(int width, int height) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        // Size in canvas units times scale gives the screen again. A 540x960 screen on the default
        // reference has scale 0.5, so the rectangle is 1080x1920 units, centred at (270, 480).
        Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
        appliedScale = ScaleFor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
        // With the pivot in the middle, placing the rectangle at the screen's centre makes it run
        // from (0, 0) to the screen size.
        if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(screen / appliedScale);
        Vector3 scale{appliedScale, appliedScale, 1};
        if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
        if (!IsIdentity(rt->rotation())) rt->SetRotation(Quaternion::identity());
        Vector3 center{screen.x / 2, screen.y / 2, 0};
        if (!(rt->position() == center)) rt->SetPosition(center);
    }
    // Comes last to take in the changes made above, and stands outside the branch because
    // world-space canvases need their layout too.
    if (rt->NeedsSync()) rt->SyncTree();
}

std::optional<std::array<Vector3, 4>> Canvas::ScreenCorners(RectTransform& rect) const {
    // A screen-space canvas needs no projection, so it gets an empty view and the camera is not
    // looked up.
    return ScreenCorners(rect, renderMode == RenderMode::WorldSpace ? UiView::Current() : UiView{});
}

std::optional<std::array<Vector3, 4>> Canvas::ScreenCorners(RectTransform& rect, const UiView& view) const {
    std::array<Vector3, 4> corners = rect.GetWorldCorners();
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        // World positions below a screen-space canvas are already pixels; only the depth is
        // dropped.
        for (Vector3& c : corners) c.z = 0;
        return corners;
    }
    if (!view.valid()) return std::nullopt;
    for (Vector3& c : corners) {
        c = view.ToScreen(c);
        // One corner level with or behind the camera rejects the whole rectangle, since a point
        // there has no usable place on the screen.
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
        // The sign tells the side of the edge a-b. For corners (0,0), (0,10), (10,10), (10,0) the
        // point (5,5) gives -50 four times and is inside; (15,5) gives -150 at the first edge and
        // 50 at the third, so it is outside. A point on an edge gives 0 and counts as inside.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyPositive = anyPositive || cross > 0;
        anyNegative = anyNegative || cross < 0;
        // Sums to twice the signed area. A quad collapsed to a point gives 0 for every cross
        // product and would otherwise contain everything, so the return below rejects it.
        area += a.x * b.y - b.x * a.y;
    }
    return std::abs(area) > 1e-6f && !(anyPositive && anyNegative);
}

// ---- what it draws ----

const std::array<Vector3, 4>& Canvas::Drawn::WorldCorners() const {
    // The bounds are refreshed along with the corners, so boundsMin and boundsMax hold only after
    // a call to this.
    unsigned long long nowPose = rect->poseRevision(), nowRect = rect->rectRevision();
    if (nowPose == pose && nowRect == rectAt) return corners;
    corners = rect->WorldCorners();
    Bounds(corners, cornersMin, cornersMax);
    pose = nowPose;
    rectAt = nowRect;
    return corners;
}

bool Canvas::Drawn::ScreenCorners(const UiView& view, std::array<Vector3, 4>& out, Vector2& min,
                                  Vector2& max) const {
    // Must come first: it brings pose and rectAt up to date, which the next line compares.
    const std::array<Vector3, 4>& world = WorldCorners();
    bool kept = view.stamp() != 0 && view.stamp() == projectedView && pose == projectedPose && rectAt == projectedRect;
    if (!kept) {
        // All outputs are filled even when a corner is behind the camera, but they mean nothing
        // then, so the caller must check the result first.
        inFront = true;
        for (size_t i = 0; i < 4; ++i) {
            projected[i] = view.ToScreen(world[i]);
            inFront = inFront && projected[i].z > 0;
        }
        Bounds(projected, projectedMin, projectedMax);
        projectedView = view.stamp();
        projectedPose = pose;
        projectedRect = rectAt;
    }
    out = projected;
    min = projectedMin;
    max = projectedMax;
    return inFront;
}

// The same walk as drawing does: a canvas group and a mask per object (the first of each,
// when live), its live graphics in component order, then its active children in order.
void Canvas::Visit(GameObject* object, int group, int masks) {
    if (auto* g = object->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        // A parent is pushed before the groups below it, so its index is smaller; RefreshStates
        // relies on that. group is a by-value parameter, so siblings of this object keep theirs.
        groups.push_back({g, group});
        group = static_cast<int>(groups.size()) - 1;
    }
    if (auto* mask = object->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
        if (RectTransform* rt = object->transform()->asRect()) {
            // Each chain is a contiguous run, so the outer one is copied in front of the new mask.
            // Mask B inside A gives the rectangles A, A, B and the chains {0, 1} and {1, 2}. The
            // object's own graphics are clipped as well, being visited after this.
            auto first = static_cast<std::uint32_t>(maskRects.size());
            if (masks >= 0) {
                MaskChain outer = maskChains[static_cast<size_t>(masks)];
                for (std::uint32_t i = 0; i < outer.count; ++i) maskRects.push_back(maskRects[outer.first + i]);
            }
            maskRects.push_back(rt);
            maskChains.push_back({first, static_cast<std::uint32_t>(maskRects.size()) - first});
            masks = static_cast<int>(maskChains.size()) - 1;
        }
    for (const auto& c : object->Components())
        if (c->HasKind(kind::Graphic) && c->isActiveAndEnabled()) {
            auto* graphic = static_cast<Graphic*>(c.get());
            drawn.emplace_back(graphic, graphic->rectTransform(), group, masks);
        }
    // A child's own switch is enough, because the walk does not go below an inactive child. An
    // object with a nested Canvas is walked like any other, so its graphics join this list.
    for (Transform* child : object->transform()->Children())
        if (child->gameObject->activeSelf() && !child->gameObject->IsDestroyed())
            Visit(child->gameObject, group, masks);
}

void Canvas::MakeList() {
    drawn.clear();
    groups.clear();
    maskChains.clear();
    maskRects.clear();
    Visit(gameObject, -1, -1);
    // Only sized here; the values come from RefreshStates, which must run before StateOf.
    groupStates.resize(groups.size());
    listMade = true;
    ++listRebuilds;
}

const std::vector<Canvas::Drawn>& Canvas::DrawList() {
    // TakeUiTreeChanged stands first so that it is called even when no list was made; the other
    // way round, the short circuit would skip it.
    if (transform()->TakeUiTreeChanged() || !listMade) MakeList();
    return drawn;
}

void Canvas::RefreshStates() {
    // Parents come before their children in the list, so one pass combines them.
    for (size_t i = 0; i < groups.size(); ++i) {
        const GroupLink& link = groups[i];
        UiNodeState state;
        // A group that ignores its parents starts from the defaults: alpha 0.5 under 0.5 gives
        // 0.25, but 0.5 when ignoring.
        if (link.parent >= 0 && !link.group->ignoreParentGroups) state = groupStates[static_cast<size_t>(link.parent)];
        state.alpha *= link.group->alpha;
        state.interactable = state.interactable && link.group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && link.group->blocksRaycasts;
        groupStates[i] = state;
    }
}

UiNodeState Canvas::StateOf(const Drawn& entry) {
    UiNodeState state = entry.group >= 0 ? groupStates[static_cast<size_t>(entry.group)] : UiNodeState{};
    if (entry.masks >= 0) {
        MaskChain chain = maskChains[static_cast<size_t>(entry.masks)];
        // The span looks into maskRects, so it dangles once the list is made again.
        state.masks = std::span<RectTransform* const>(maskRects.data() + chain.first, chain.count);
    } else {
        state.masks = {};
    }
    return state;
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const UiNodeState&)>& visit) {
    const std::vector<Drawn>& list = DrawList();
    RefreshStates();
    // visit must not cause this canvas to make its list again, as that would replace the entries
    // being walked.
    for (const Drawn& entry : list) visit(*entry.graphic, StateOf(entry));
}

// ---- the registry ----

const std::vector<Canvas*>& Canvas::RootCanvases() {
    static const std::vector<Canvas*> none;
    World* w = World::Current();
    return w ? RootCanvases(*w) : none;
}

const std::vector<Canvas*>& Canvas::RootCanvases(World& w) {
    static const std::vector<Canvas*> none;
    auto found = Registries().find(&w);
    if (found == Registries().end()) return none;
    CanvasRegistry& r = found->second;
    if (r.rootsVersion != r.version || r.rootsHierarchy != Transform::hierarchyRevision()) FindRoots(r);
    // Runs at every call, since a change of sortingOrder or renderMode leaves both counters alone.
    // The result is the registry's own list, so a later call may reorder it under a caller still
    // holding it.
    OrderRoots(r);
    return r.ordered;
}

}  // namespace engine
