#include "engine/ui/RectTransform.h"

#include <vector>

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
    return dynamic_cast<RectTransform*>(parent());
}

Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2{};
    Vector2 s = Mul(parentSize, anchorMaxValue - anchorMinValue) + sizeDeltaValue;
    return {-pivotValue.x * s.x, -pivotValue.y * s.y, s.x, s.y};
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
    SetLocalPosition({ref.x + value.x, ref.y + value.y, value.z});
    placedReference = ref;
    placedParent = parent();
    placed = true;
}

void RectTransform::SyncSelf() {
    SetAnchoredPosition3D(anchoredPosition3D());
}

void RectTransform::Sync() {
    std::vector<RectTransform*> chain;
    for (RectTransform* t = this; t; t = t->parentRect()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

void RectTransform::SyncTree() {
    SyncSelf();
    for (Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->SyncTree();
}

// This object's parent changed its rectangle: keep the anchored position, and when this
// rectangle stretches with the parent, let the children follow in turn.
void RectTransform::FollowParent() {
    SyncSelf();
    if (!Stretches(*this)) return;
    for (Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->FollowParent();
}

template <class Change>
void RectTransform::Relayout(Change change) {
    Vector3 own = anchoredPosition3D();
    change();
    SetAnchoredPosition3D(own);
    for (Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->FollowParent();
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
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

}  // namespace engine
