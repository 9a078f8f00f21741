#pragma once
// The transform of a UI object: a rectangle placed in its parent's rectangle by anchors.
//
// The anchors are fractions of the parent's rectangle (a point when anchorMin == anchorMax,
// a stretched area otherwise). The object's pivot sits at the anchor reference point
// (anchors lerped by the pivot) plus anchoredPosition; its size is the anchored area plus
// sizeDelta. A parent that is no RectTransform (or none) counts as an empty rectangle at its
// origin, so a root's size is its sizeDelta.
//
// The local position stays the truth the plain Transform reads (world position, parenting,
// tweens of position all keep working); anchoredPosition is derived from it. When a parent's
// rectangle changes, children are moved so that their anchored positions stay as they were.
// A newly made RectTransform takes its local position as its anchored position.

#include <array>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    explicit RectTransform(GameObject* owner) : Transform(owner) {}

    Vector2 anchorMin() const { return anchorMinValue; }
    Vector2 anchorMax() const { return anchorMaxValue; }
    Vector2 pivot() const { return pivotValue; }
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    // These keep anchoredPosition and sizeDelta; the rectangle moves with the anchors.
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors and pivot at once: the usual presets (centre, corner, stretch).
    void SetAnchorsAndPivot(Vector2 anchorMinValue, Vector2 anchorMaxValue, Vector2 pivotValue);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);

    // The rectangle in the object's own space (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The anchor reference point in the parent's space (where anchoredPosition 0 puts the pivot).
    Vector2 AnchorReference() const;
    RectTransform* parentRect() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    // Moves the local position to match the anchored position (after a parent changed its
    // rectangle out of sight of this object, e.g. a reparenting), here and up the ancestors.
    void Sync();
    // Sync for this object and every RectTransform below it.
    void SyncTree();

private:
    // Runs change (which alters this rectangle), then keeps the anchored positions of this
    // object and of its children.
    template <class Change>
    void Relayout(Change change);
    void SyncSelf();
    void FollowParent();

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 sizeDeltaValue{100, 100};
    // The anchor reference the local position was last placed against, and under which parent.
    Vector2 placedReference;
    const Transform* placedParent = nullptr;
    bool placed = false;
};

}  // namespace engine
