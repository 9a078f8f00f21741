#pragma once
// A scroll view: content larger than its viewport, dragged along the enabled axes, gliding on
// with inertia after release, and kept inside the viewport (pulled back elastically, or
// clamped hard). normalizedPosition is 0 at the left/bottom end and 1 at the right/top end.
// Works on screen-space canvases (pointer positions are screen pixels).

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // its own rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 30;     // canvas units per wheel step
    Vector2 velocity;
    Action<Vector2> onValueChanged;

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging; }

    bool HandlesPointer(PointerEventType type) const override;
    void OnPointer(PointerEventType type, PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* viewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far content moved by delta would have to move back to stay inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedOn(int axis, float value);
    Vector2 LocalPointer(Vector2 screenPosition) const;
    void NotifyIfMoved();

    bool dragging = false;
    Vector2 pointerStart, contentStart, previousPosition, lastNotified;
    bool notifiedOnce = false;
};

}  // namespace engine
