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
//
// Layout is kept, not recomputed: the rectangle is cached and a change of anchors, pivot,
// size or parent (or of the parent's size, for stretching children) marks it and the
// rectangles that depend on it stale; reading a clean rectangle is O(1). A rectangle whose
// local position still waits to be taken as placed (a new one, one moved to another parent
// and what lies below it) is marked up to its canvas, which places exactly those, top-down,
// the next time it lays out; the world pose comes from the transform's own cache.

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

    explicit RectTransform(GameObject* owner) : Transform(owner, AsRectangle{}) {}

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
    // The same without placing first: for a layout already brought up to date (a canvas's).
    std::array<Vector3, 4> WorldCorners() const;
    // Moves the local position to match the anchored position (after a parent changed its
    // rectangle out of sight of this object, e.g. a reparenting), here and up the ancestors.
    void Sync();
    // Sync for every rectangle at or below this one that waits for it (see above).
    void SyncTree();
    // Whether this rectangle, or one below it, waits to be placed.
    bool NeedsSync() const { return needsPlacing || placingBelow; }

    // Changes whenever the rectangle is worked out anew (as Transform::poseRevision).
    unsigned long long rectRevision() const {
        rect();
        return revision;
    }
    // Rectangles worked out since the program began: how much layout a change cost.
    static unsigned long long rectsComputed() { return rectComputations; }

protected:
    void OnParentChanged() override;

private:
    // Runs change (which alters this rectangle), then keeps the anchored positions of this
    // object and of its children.
    template <class Change>
    void Relayout(Change change);
    void SyncSelf();
    void FollowParent();
    void ComputeRect() const;
    // Stale: this rectangle and the stretching ones below it, which take their size from it.
    void InvalidateRect();
    // This rectangle and every one below it wait to be placed; the marks go up to the canvas.
    void MarkSubtreeForPlacing();
    void MarkUpForPlacing();

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 sizeDeltaValue{100, 100};
    // The anchor reference the local position was last placed against, and under which parent.
    Vector2 placedReference;
    const Transform* placedParent = nullptr;
    mutable Rect cachedRect;
    mutable unsigned long long revision = 0;
    mutable bool rectValid = false;
    bool placed = false;
    bool needsPlacing = true;   // its local position waits to be taken as placed
    bool placingBelow = false;  // a rectangle below it does
    static inline unsigned long long rectComputations = 0;
};

inline RectTransform* Transform::asRect() {
    return isRect ? static_cast<RectTransform*>(this) : nullptr;
}
inline const RectTransform* Transform::asRect() const {
    return isRect ? static_cast<const RectTransform*>(this) : nullptr;
}

}  // namespace engine
