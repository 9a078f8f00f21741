#include "engine/ui/RectTransform.h"


namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
bool Stretches(const RectTransform& t) {
    return !(t.anchorMin() == t.anchorMax());
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    return p ? p->asRect() : nullptr;
}

Rect RectTransform::rect() const {
    if (!rectValid) ComputeRect();
    return cachedRect;
}

void RectTransform::ComputeRect() const {
    const RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2{};
    Vector2 s = Mul(parentSize, anchorMaxValue - anchorMinValue) + sizeDeltaValue;
    cachedRect = {-pivotValue.x * s.x, -pivotValue.y * s.y, s.x, s.y};
    rectValid = true;
    revision = ++rectComputations;
}

// A stale rectangle's stretching children are stale already, so the walk stops there.
void RectTransform::InvalidateRect() {
    if (!rectValid) return;
    rectValid = false;
    for (Transform* child : Children())
        if (RectTransform* rt = child->asRect(); rt && Stretches(*rt)) rt->InvalidateRect();
}

void RectTransform::MarkUpForPlacing() {
    for (RectTransform* p = parentRect(); p && !p->placingBelow; p = p->parentRect()) p->placingBelow = true;
}

void RectTransform::MarkSubtreeForPlacing() {
    needsPlacing = true;
    for (Transform* child : Children())
        if (RectTransform* rt = child->asRect()) {
            rt->MarkSubtreeForPlacing();
            placingBelow = true;
        }
}

// A new parent: another size to stretch with, and a local position to be taken as placed
// there (for this rectangle and, as their parent may have changed size, those below it).
void RectTransform::OnParentChanged() {
    InvalidateRect();
    MarkSubtreeForPlacing();
    MarkUpForPlacing();
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 anchor = anchorMinValue + Mul(anchorMaxValue - anchorMinValue, pivotValue);
    return pr.min() + Mul(pr.size(), anchor);
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = localPosition();
    Vector2 xy{local.x, local.y};
    if (!placed) return xy;
    // After a reparenting the local position is taken as it stands in the new parent.
    if (parent() != placedParent) return xy - AnchorReference();
    return xy - placedReference;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    SetAnchoredPosition3D({value.x, value.y, localPosition().z});
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    Vector2 ref = AnchorReference();
    Vector3 local{ref.x + value.x, ref.y + value.y, value.z};
    if (!(local == localPosition())) SetLocalPosition(local);
    placedReference = ref;
    placedParent = parent();
    placed = true;
    needsPlacing = false;
}

void RectTransform::SyncSelf() {
    SetAnchoredPosition3D(anchoredPosition3D());
}

// Only the rectangles that wait for it: for any other one the anchored position already
// matches the local position.
void RectTransform::Sync() {
    if (RectTransform* p = parentRect()) p->Sync();
    if (needsPlacing) SyncSelf();
}

void RectTransform::SyncTree() {
    if (needsPlacing) SyncSelf();
    if (!placingBelow) return;
    placingBelow = false;
    for (Transform* child : Children())
        if (RectTransform* rt = child->asRect(); rt && rt->NeedsSync()) rt->SyncTree();
}

// This object's parent changed its rectangle: keep the anchored position, and when this
// rectangle stretches with the parent, let the children follow in turn.
void RectTransform::FollowParent() {
    SyncSelf();
    if (!Stretches(*this)) return;
    for (Transform* child : Children())
        if (RectTransform* rt = child->asRect()) rt->FollowParent();
}

template <class Change>
void RectTransform::Relayout(Change change) {
    Vector3 own = anchoredPosition3D();
    change();
    InvalidateRect();
    SetAnchoredPosition3D(own);
    for (Transform* child : Children())
        if (RectTransform* rt = child->asRect()) rt->FollowParent();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Relayout([&] { anchorMinValue = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Relayout([&] { anchorMaxValue = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Relayout([&] {
        anchorMinValue = min;
        anchorMaxValue = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    Relayout([&] { pivotValue = value; });
}

void RectTransform::SetAnchorsAndPivot(Vector2 min, Vector2 max, Vector2 pivotAt) {
    Relayout([&] {
        anchorMinValue = min;
        anchorMaxValue = max;
        pivotValue = pivotAt;
    });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDeltaValue) return;
    Relayout([&] { sizeDeltaValue = value; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2{};
    Vector2 delta = sizeDeltaValue;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (anchorMaxValue.x - anchorMinValue.x);
    else
        delta.y = size - parentSize.y * (anchorMaxValue.y - anchorMinValue.y);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    Sync();
    return WorldCorners();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

}  // namespace engine
