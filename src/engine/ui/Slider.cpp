/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Each change of the number goes through Set, which clamps, stores, redraws and only
 * then tells the listeners. Pointer input arrives as a screen position, becomes a fraction of the
 * area the handle moves in, and ends in the same Set. The rectangles and the direction are plain
 * fields, so UpdateVisuals has to be called after changing them.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamped(float value) const {
    // The bounds are sorted first because std::clamp needs low <= high, while min may be set above
    // max.
    float v = std::clamp(value, std::min(min, max), std::max(min, max));
    return whole ? RoundToEven(v) : v;
}

void Slider::Set(float value, bool notify) {
    float v = Clamped(value);
    // An unchanged value stops here, with no redraw and no event.
    if (v == current) return;
    current = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

void Slider::SetMinValue(float value) {
    min = value;
    Set(current, true);
    // Set may have returned early, yet the fraction has moved: value 5 in 0..10 sits at 0.5, in
    // 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    max = value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    whole = value;
    Set(current, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    return max == min ? 0 : Clamp01((current - min) / (max - min));
}

bool Slider::Horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Horizontal() ? 0 : 1;
    auto along = [axis](Vector2 v, float at) {
        (axis == 0 ? v.x : v.y) = at;
        return v;
    };
    if (fillRect) {
        Vector2 lo{0, 0}, hi{1, 1};
        // The fill grows from the far end when reversed: n = 0.25 covers 0.75 to 1.
        if (Reversed())
            lo = along(lo, 1 - n);
        else
            hi = along(hi, n);
        fillRect->SetAnchors(lo, hi);
    }
    if (handleRect) {
        float at = Reversed() ? 1 - n : n;
        // Both anchors share one point along the slide axis and span the whole parent across it.
        handleRect->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

bool Slider::HandlesPointer(PointerEventType type) const {
    return type == PointerEventType::Drag || type == PointerEventType::InitializePotentialDrag ||
           Selectable::HandlesPointer(type);
}

void Slider::OnPointer(PointerEventType type, PointerEventData& data) {
    Selectable::OnPointer(type, data);
    if (!IsInteractable()) return;
    if (type == PointerEventType::Down || type == PointerEventType::Drag) SetFromPointer(data.position);
}

// The value under the pointer along the area the handle (else the fill) moves in.
void Slider::SetFromPointer(Vector2 screenPosition) {
    // Anchors are fractions of the parent, so the pointer is measured in the parent's rectangle
    // too.
    RectTransform* area = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
    if (!area) area = transform()->asRect();
    if (!area) return;
    Rect r = area->rect();
    Vector3 local = area->InverseTransformPoint({screenPosition.x, screenPosition.y, 0});
    float t = Horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                           : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = Clamp01(t);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

}  // namespace engine
