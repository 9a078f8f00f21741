/*
 * Moves a content rectangle behind a view in answer to drags, the wheel and its own momentum.
 * Pointer events and LateUpdate both work out a wanted anchored position, ask CalculateOffset how
 * far it breaks the limits, and write it through SetContentPosition. Limits are compared in the
 * view's own space, where ContentBounds brings the content's corners. While a drag lasts,
 * LateUpdate measures velocity, which then drives the glide once dragging ends. NotifyIfMoved
 * reports changes to listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Past the edge the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.f : 1.f;
    // The result nears viewSize but never reaches it: 100 past the edge of a view 200 long gives
    // (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards target, stable for any step.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target; going from 0 to 10, an output of 10.5
    // becomes 10 and the speed is dropped, so the spring does not swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

}  // namespace

// Callers use the result unchecked, so without a viewport this object's own transform must be a
// RectTransform.
RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport : transform()->asRect();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = viewRect()->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = viewRect();
    // Starts inside out so that the first corner sets both ends. content must not be null here;
    // callers check it.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector3 corner : content->GetWorldCorners()) {
        Vector3 p = view->InverseTransformPoint(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view is kept where its pivot puts it.
    Bounds viewBounds = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // Pads short content to the view's size, split by the pivot: 120 in a view of 200 with
        // pivot 1 puts all 80 below, so its top edge is the one held.
        float missing = At(viewBounds.size(), axis) - At(b.size(), axis);
        if (missing <= 0) continue;
        float pivot = At(content->pivot(), axis);
        At(b.min, axis) -= missing * pivot;
        At(b.max, axis) += missing * (1 - pivot);
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds view = ViewBounds(), c = ContentBounds();
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float lo = At(c.min, axis) + At(delta, axis), hi = At(c.max, axis) + At(delta, axis);
        // Content is at least as long as the view after padding, so only one end can show a gap.
        // With a view of 0..200, content at -50..250 and delta -80, the far end lands at 170 and
        // the offset is 30.
        if (lo > At(view.min, axis))
            At(offset, axis) = At(view.min, axis) - lo;
        else if (hi < At(view.max, axis))
            At(offset, axis) = At(view.max, axis) - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    Vector2 now = content->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() {
    if (!content) return {};
    Bounds view = ViewBounds(), c = ContentBounds();
    Vector2 n;
    for (int axis = 0; axis < 2; ++axis) {
        float range = At(c.size(), axis) - At(view.size(), axis);
        // For a view of 0..200 and content at -75..225 the range is 100 and the result 0.75.
        // Content that barely exceeds the view, or does not, reads as 0 instead of dividing by
        // almost nothing.
        At(n, axis) = range > 0.001f ? (At(view.min, axis) - At(c.min, axis)) / range : 0.f;
    }
    return n;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    if (!content) return;
    Bounds view = ViewBounds(), c = ContentBounds();
    float range = At(c.size(), axis) - At(view.size(), axis);
    // The inverse of normalizedPosition: 0.75 with a range of 100 wants the content's low edge 75
    // below the view's. The value is not clamped, and a disabled axis can be set too.
    float wanted = At(view.min, axis) - value * std::max(range, 0.f);
    Vector2 position = content->anchoredPosition();
    At(position, axis) += wanted - At(c.min, axis);
    content->SetAnchoredPosition(position);
    NotifyIfMoved();
}

// Each axis reports for itself, so one call can invoke onValueChanged twice.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

Vector2 ScrollRect::LocalPointer(Vector2 screenPosition) const {
    Vector3 p = viewRect()->InverseTransformPoint({screenPosition.x, screenPosition.y, 0});
    return {p.x, p.y};
}

bool ScrollRect::HandlesPointer(PointerEventType type) const {
    switch (type) {
        case PointerEventType::InitializePotentialDrag:
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
        case PointerEventType::EndDrag:
        case PointerEventType::Scroll:
            return true;
        default:
            return false;
    }
}

void ScrollRect::OnPointer(PointerEventType type, PointerEventData& data) {
    if (!content) return;
    switch (type) {
        case PointerEventType::InitializePotentialDrag:
            // A press stops the glide even if no drag follows.
            velocity = {};
            break;
        case PointerEventType::BeginDrag:
            dragging = true;
            pointerStart = LocalPointer(data.position);
            contentStart = content->anchoredPosition();
            break;
        case PointerEventType::Drag: {
            if (!dragging) break;
            // Measured from where the drag began rather than from the last event, so limits
            // applied along the way do not add up to a drift from the finger.
            Vector2 position = contentStart + (LocalPointer(data.position) - pointerStart);
            Vector2 offset = CalculateOffset(position - content->anchoredPosition());
            position = position + offset;
            // The position has just been put back on the edge; elastic movement gives back a
            // damped part of the overshoot, so 100 too far in a view of 200 shows as about 43.
            if (movementType == MovementType::Elastic)
                for (int axis = 0; axis < 2; ++axis)
                    if (At(offset, axis) != 0)
                        At(position, axis) -= RubberDelta(At(offset, axis), At(ViewBounds().size(), axis));
            SetContentPosition(position);
            break;
        }
        case PointerEventType::EndDrag:
            dragging = false;
            break;
        case PointerEventType::Scroll: {
            Vector2 delta{0, -data.scrollDelta * scrollSensitivity};
            // With vertical scrolling off, the wheel drives the horizontal axis.
            if (!vertical) delta = {data.scrollDelta * scrollSensitivity, 0};
            Vector2 position = content->anchoredPosition() + delta;
            if (movementType == MovementType::Clamped || movementType == MovementType::Elastic)
                position = position + CalculateOffset(position - content->anchoredPosition());
            SetContentPosition(position);
            break;
        }
        default:
            break;
    }
    NotifyIfMoved();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::deltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float& p = At(position, axis);
                // The spring starts from the current speed, so a glide that runs past the edge
                // slows and returns without a jump.
                p = SmoothDamp(p, p + At(offset, axis), speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135 a
                // speed of 1000 is 135 after one second.
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < 1) speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // The glide may have carried content past an edge in this step, so it is put back before
        // being written, and the speed on that axis ends.
        if (movementType == MovementType::Clamped) {
            Vector2 back = CalculateOffset(position - content->anchoredPosition());
            position = position + back;
            for (int axis = 0; axis < 2; ++axis)
                if (At(back, axis) != 0) At(velocity, axis) = 0;
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        Vector2 fresh = (content->anchoredPosition() - previousPosition) / dt;
        // Smooths the measured speed: a frame of 0.02 s blends in a fifth of it, one of 0.1 s or
        // more replaces the old value.
        velocity = velocity + (fresh - velocity) * std::min(1.f, dt * 10);
    }
    // Recorded on frames without a drag too, so a new drag does not measure older movement as
    // speed.
    previousPosition = content->anchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    // A drag flag left set would keep LateUpdate from gliding or springing back.
    dragging = false;
    velocity = {};
}

void ScrollRect::NotifyIfMoved() {
    if (!content) return;
    Vector2 now = content->anchoredPosition();
    if (notifiedOnce && now == lastNotified) return;
    bool first = !notifiedOnce;
    notifiedOnce = true;
    // Stored before listeners run, so one that sets the same position again does not cause another
    // call. The very first position is only recorded, not reported.
    lastNotified = now;
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
