/*
 * Works out world poses on demand from local values and the parent chain, and edits the parent and
 * child links. World setters convert to local values first, so only local ones are stored as truth
 * and the pose is a cache. Changes to local values or the parent go through Moved, which marks the
 * cached poses below as stale; hierarchy changes also raise the reparenting count and mark the
 * transforms above for the UI.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

namespace {
// One counter for all transforms, so no two computed poses share a revision, even across objects.
unsigned long long posesComputed = 0;
}

// Asking the parent for its pose first refreshes any stale ancestors, top down. Under an unrotated
// parent at x 10 with scale 2, a local x of 1 lands at 10 + 2 * 1 = 12.
void Transform::ComputePose() const {
    if (parentTransform) {
        const Pose& up = parentTransform->WorldPose();
        pose.position = up.position + up.rotation * Vector3::Scale(up.scale, localPos);
        pose.rotation = up.rotation * localRot;
        pose.scale = Vector3::Scale(up.scale, scale);
    } else {
        pose.position = localPos;
        pose.rotation = localRot;
        pose.scale = scale;
    }
    pose.revision = ++posesComputed;
    poseValid = true;
}

void Transform::InvalidatePose() {
    poseValid = false;
    // A child's pose is computed only after its parent's, so a stale child has no valid pose
    // beneath it and its branch can be skipped.
    for (Transform* child : children)
        if (child->poseValid) child->InvalidatePose();
}

void Transform::MarkUiTreeChanged() {
    // Every level: canvases sit anywhere above, and clear only their own mark.
    for (Transform* t = this; t; t = t->parentTransform) t->uiTreeChanged = true;
}

void Transform::SetPosition(Vector3 world) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    Moved();
}

void Transform::SetRotation(Quaternion world) {
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up.
    localRot = (parentTransform ? parentTransform->rotation().Inverse() * world : world).Normalized();
    Moved();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 v = rotation().Inverse() * (world - position());
    // An axis the scale has flattened to 0 can't be undone, so its local coordinate becomes 0
    // rather than infinity.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

void Transform::LookAt(Vector3 worldTarget) {
    Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
    if (dir.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir));
}

void Transform::DetachFromParent() {
    if (!parentTransform) return;
    ++reparentings;
    // Marked while the link still exists: once it is cut, a walk up from here no longer reaches
    // the old ancestors.
    parentTransform->MarkUiTreeChanged();
    auto& siblings = parentTransform->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
    Moved();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose and active state must be read before detaching, since both can depend on the
    // old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject->activeInHierarchy();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    ++reparentings;
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3; where the parent's scale is 0,
        // the world number is kept as the local one.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    MarkUiTreeChanged();
    OnParentChanged();
    gameObject->OnHierarchyChanged(wasActive);
}

// The first child with a matching name wins at each level, without backtracking into a later
// namesake. An empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children)
            if (c->gameObject->name == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& s = parentTransform->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& s = parentTransform->children;
    // The index counts positions after removal: moving A of A, B, C to 2 leaves B, C and then
    // gives B, C, A.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    MarkUiTreeChanged();
}

void Transform::SetAsLastSibling() {
    // The full count is one past the last place once this child is taken out; the clamp in
    // SetSiblingIndex brings it back.
    if (parentTransform) SetSiblingIndex(static_cast<int>(parentTransform->children.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
