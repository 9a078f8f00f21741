/*
 * Turns touches and the mouse into pointer events on UI objects. Process sends each touch, or the
 * mouse when there is no touch, to Press, Move or Release; these find the topmost object with
 * RaycastAll and climb its parents to one that handles the event. What lasts between calls is kept
 * in pointers, one entry per id from Press to Release, so Move and Release ignore an id that was
 * never pressed. The pressed and dragged objects are held as ObjectRefs, since they may be gone by
 * the next call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The weak token stands beside the raw pointer so the object's life can be checked without
// prolonging it; a null object gets an empty token.
ObjectRef::ObjectRef(GameObject* o) : object(o), life(o ? o->LifeToken() : std::weak_ptr<void>{}) {}

namespace {

struct Hit {
    RaycastResult result;
    int canvasIndex;
    int order;  // draw order inside its canvas
};

// The canvas's own list and kept corners: no walk of its tree, no layout unless it changed.
// Hits are added in draw order; without a list to add them to, the first hit ends the walk.
// True when anything was hit.
bool HitsIn(Canvas& canvas, int canvasIndex, Vector2 point, const UiView& view, std::vector<Hit>* hits) {
    const bool inWorld = canvas.renderMode == RenderMode::WorldSpace;
    const std::vector<Canvas::Drawn>& list = canvas.DrawList();
    // Group values may have changed without the list being made again, so they are read afresh for
    // each cast.
    canvas.RefreshStates();
    bool hit = false;
    int order = 0;
    for (const Canvas::Drawn& entry : list) {
        ++order;
        Graphic& g = *entry.graphic;
        if (!g.raycastTarget || !entry.rect) continue;
        std::array<Vector3, 4> quad;
        Vector2 lo, hi;
        if (!inWorld) {
            // The corners must be asked for before the bounds, which are only refreshed along with
            // them.
            quad = entry.WorldCorners();
            lo = entry.boundsMin();
            hi = entry.boundsMax();
            for (Vector3& c : quad) c.z = 0;
        } else if (!entry.ScreenCorners(view, quad, lo, hi)) {
            continue;  // behind the camera
        }
        // Cheap rejection by bounds first; the exact test, the state and the masks cost more and
        // are left for the few entries that remain.
        if (point.x < lo.x || point.x > hi.x || point.y < lo.y || point.y > hi.y) continue;
        if (!Canvas::QuadContains(quad, point)) continue;
        UiNodeState state = canvas.StateOf(entry);
        // Not a hit, so the ray goes on to whatever lies beneath.
        if (!state.blocksRaycasts) continue;
        bool clipped = false;
        for (RectTransform* mask : state.masks) {
            // The point must lie inside every mask of the chain. A mask that cannot be projected
            // hides the graphic from the ray.
            auto clip = canvas.ScreenCorners(*mask, view);
            clipped = clipped || !clip || !Canvas::QuadContains(*clip, point);
        }
        if (clipped) continue;
        hit = true;
        if (!hits) break;
        float distance = 0;
        // The mean depth of the four corners: 2, 2, 4, 4 gives 3. Screen-space hits keep 0.
        if (inWorld)
            for (const Vector3& c : quad) distance += c.z / 4;
        hits->push_back({{g.gameObject, &g, &canvas, distance}, canvasIndex, order});
    }
    return hit;
}

// Whether the ray cast looks into the canvas at all: a world-space one must be seen.
bool Searched(const Canvas& canvas, const UiView& view) {
    return canvas.renderMode != RenderMode::WorldSpace ||
           (view.valid() && view.Sees(canvas.gameObject->layer));
}

bool Live(const Component& c) {
    return c.isActiveAndEnabled();
}

}  // namespace

// The front of the result is the topmost hit: screen-space canvases from the top down, then all
// world-space hits by distance.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> results;
    std::vector<Hit> worldHits, hits;
    const std::vector<Canvas*>& canvases = Canvas::RootCanvases();
    const UiView view = UiView::Current();
    // Screen-space canvases come first in draw order: walk them from the top.
    for (int i = static_cast<int>(canvases.size()) - 1; i >= 0; --i) {
        Canvas& canvas = *canvases[static_cast<size_t>(i)];
        if (!Searched(canvas, view)) continue;
        bool inWorld = canvas.renderMode == RenderMode::WorldSpace;
        // The layout may have changed since the last late update, so it is brought up to date
        // before corners are read.
        canvas.ApplyScreen();
        hits.clear();
        HitsIn(canvas, i, screenPosition, view, &hits);
        // World-space hits wait to be sorted across canvases. Screen-space ones are appended
        // backwards, because HitsIn adds them in draw order and the last drawn is on top.
        if (inWorld)
            worldHits.insert(worldHits.end(), hits.begin(), hits.end());
        else
            for (auto h = hits.rbegin(); h != hits.rend(); ++h) results.push_back(h->result);
    }
    // Nearest first; at equal distance the later canvas, then what it draws later.
    std::sort(worldHits.begin(), worldHits.end(), [](const Hit& a, const Hit& b) {
        // Canvas index and draw order together are unique, so no two hits tie and the sort need
        // not be stable. At distance 3 on both, canvas 2 comes before canvas 1.
        if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.order > b.order;
    });
    for (const Hit& h : worldHits) results.push_back(h.result);
    return results;
}

// Any hit will do, so the walk ends at the first, and the screen-space canvases go first: their
// corners are kept, where a world-space canvas's are projected again whenever the view moved.
// The canvases left unvisited lay themselves out when next read.
bool EventSystem::IsPointerOverUI(Vector2 screenPosition) {
    const std::vector<Canvas*>& canvases = Canvas::RootCanvases();
    const UiView view = UiView::Current();
    // One pass for screen-space canvases, then one for world-space ones.
    for (bool inWorld : {false, true})
        for (int i = static_cast<int>(canvases.size()) - 1; i >= 0; --i) {
            Canvas& canvas = *canvases[static_cast<size_t>(i)];
            if ((canvas.renderMode == RenderMode::WorldSpace) != inWorld || !Searched(canvas, view)) continue;
            canvas.ApplyScreen();
            if (HitsIn(canvas, i, screenPosition, view, nullptr)) return true;
        }
    return false;
}

// Begins with the object itself and climbs to the nearest one with a live component that handles
// this type, so a label inside a button leads to the button. Null in, or no handler found, gives
// null.
GameObject* EventSystem::FindHandler(GameObject* object, PointerEventType type) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject->Components())
            if (PointerHandler* h = c->AsPointerHandler(); h && Live(*c) && h->HandlesPointer(type))
                return t->gameObject;
    return nullptr;
}

// Every live handler for the type on the target is called, in component order. The result tells
// whether there was one, not what it did.
bool EventSystem::Execute(GameObject* target, PointerEventType type, PointerEventData& data) {
    if (!target) return false;
    // Handlers may add or remove components: collect first.
    std::vector<PointerHandler*> handlers;
    for (const auto& c : target->Components())
        if (PointerHandler* h = c->AsPointerHandler(); h && Live(*c) && h->HandlesPointer(type))
            handlers.push_back(h);
    for (PointerHandler* h : handlers) h->OnPointer(type, data);
    return !handlers.empty();
}

void EventSystem::OnEnable() {
    currentSystem = this;
    pointers.clear();  // presses from before it was switched off are gone
}

void EventSystem::OnDisable() {
    // Another system may have been enabled since and taken over; only the current one clears the
    // pointer.
    if (currentSystem == this) currentSystem = nullptr;
}

// The event data holds plain pointers copied from the refs, so call this again whenever press or
// drag changes, before handlers see the data.
void EventSystem::Refresh(Pointer& p, GameObject* under) {
    p.data.pointerCurrentRaycast = under;
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
}

namespace {
GameObject* TopObject(Vector2 position) {
    auto hits = EventSystem::RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

GameObject* SelectableAt(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (auto* s = t->gameObject->GetComponent<Selectable>(); s && s->isActiveAndEnabled())
            return t->gameObject;
    return nullptr;
}
}  // namespace

void EventSystem::Press(int id, Vector2 position) {
    // A second press with the same id replaces an unfinished one, whose object then gets no Up.
    Pointer& p = pointers[id] = Pointer{};
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = position;
    GameObject* under = TopObject(position);
    // Selection moves before Down is sent; a press where nothing is selectable passes null.
    SetSelectedGameObject(SelectableAt(under));
    Refresh(p, under);
    GameObject* pressed = FindHandler(under, PointerEventType::Down);
    if (pressed) Execute(pressed, PointerEventType::Down, p.data);
    // With no Down handler the nearest Click handler is remembered instead, without a Down.
    // Release clicks only if the remembered object is itself the nearest Click handler, so a child
    // that takes Down keeps its parent from being clicked.
    if (!pressed) pressed = FindHandler(under, PointerEventType::Click);
    p.press = ObjectRef(pressed);
    p.eligibleForClick = pressed != nullptr;
    // Looked up separately, so the dragged object may be another than the pressed one, such as a
    // parent of it.
    p.drag = ObjectRef(FindHandler(under, PointerEventType::Drag));
    Refresh(p, under);
    if (GameObject* drag = p.drag.get()) Execute(drag, PointerEventType::InitializePotentialDrag, p.data);
}

void EventSystem::Move(int id, Vector2 position) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    Pointer& p = it->second;
    // Must be taken before the old position is overwritten.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    // A resting pointer costs no ray cast, but one that is dragging goes on to send Drag with a
    // zero delta.
    if (p.data.delta == Vector2{} && !p.data.dragging) return;
    GameObject* under = TopObject(position);
    Refresh(p, under);
    GameObject* drag = p.drag.get();
    // Measured from where the press began, so slow moves add up: steps of 4 along a line with a
    // threshold of 10 reach 4, 8, 12 and start the drag at the third. An object both pressed and
    // dragged keeps its press and can still be clicked.
    if (drag && !p.data.dragging && Vector2::Distance(position, p.data.pressPosition) >= dragThreshold) {
        p.data.dragging = true;
        Execute(drag, PointerEventType::BeginDrag, p.data);
        // The drag takes over: the pressed object is released without a click.
        if (GameObject* pressed = p.press.get(); pressed && pressed != drag) {
            Execute(pressed, PointerEventType::Up, p.data);
            p.press = {};
            p.eligibleForClick = false;
        }
        Refresh(p, under);
    }
    // Asked for again because the BeginDrag or Up handlers may have destroyed it. The first Drag
    // follows BeginDrag in the same call.
    if (p.data.dragging && (drag = p.drag.get())) Execute(drag, PointerEventType::Drag, p.data);
}

void EventSystem::Release(int id, Vector2 position, bool canceled) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    // Taken out of the map before handlers run, so whatever they do to pointers cannot disturb
    // this release.
    Pointer p = std::move(it->second);
    pointers.erase(it);
    p.data.delta = position - p.data.position;
    p.data.position = position;
    GameObject* under = TopObject(position);
    Refresh(p, under);
    GameObject* pressed = p.press.get();
    if (pressed) Execute(pressed, PointerEventType::Up, p.data);
    // A click needs the pointer to end over the same handler it was pressed on; a canceled touch
    // gets Up but no Click.
    if (pressed && !canceled && p.eligibleForClick && pressed == FindHandler(under, PointerEventType::Click))
        Execute(pressed, PointerEventType::Click, p.data);
    // Sent after Up and Click, and for canceled touches too, so a drag that began also ends.
    if (GameObject* drag = p.drag.get(); drag && p.data.dragging)
        Execute(drag, PointerEventType::EndDrag, p.data);
}

void EventSystem::Scroll(Vector2 position, float delta) {
    // Scrolling needs no press, so it uses data of its own and leaves pointers alone.
    PointerEventData data;
    data.pointerId = kMousePointerId;
    data.position = position;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = TopObject(position);
    Execute(FindHandler(data.pointerCurrentRaycast, PointerEventType::Scroll), PointerEventType::Scroll,
            data);
}

void EventSystem::ProcessMouse() {
    Vector2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0))
        Press(kMousePointerId, at);
    else if (Input::GetMouseButtonUp(0))
        Release(kMousePointerId, at, false);
    else if (Input::GetMouseButton(0))
        Move(kMousePointerId, at);
    // Apart from the button chain, so the wheel also works while a button is held.
    if (Input::mouseScrollDelta() != 0) Scroll(at, Input::mouseScrollDelta());
}

void EventSystem::Process() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A still finger is passed on too, which keeps Drag events coming during a drag.
                Move(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Release(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                Release(t.fingerId, t.position, true);
                break;
        }
    }
    // Touches win: the mouse is not read while one is reported, so a touch mirrored as mouse input
    // is not handled twice.
    if (Input::touchCount() == 0 && Input::mousePresent()) ProcessMouse();
}

}  // namespace engine
