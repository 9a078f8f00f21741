#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy itself.
//
// The world pose (position, rotation, lossy scale) is kept once worked out: a change of a
// local value or of the parent marks the transform and everything below it stale, and the
// next read works out only what it needs, from the top down. Reading an unchanged pose is O(1).

#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class RectTransform;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject;

    // Local space.
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 p) {
        localPos = p;
        Moved();
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion q) {
        localRot = q.Normalized();
        Moved();
    }
    Vector3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        localRot = Quaternion::Euler(degrees);
        Moved();
    }
    Vector3 localScale() const { return scale; }
    void SetLocalScale(Vector3 s) {
        scale = s;
        Moved();
    }

    // World space.
    Vector3 position() const { return WorldPose().position; }
    void SetPosition(Vector3 world);
    Quaternion rotation() const { return WorldPose().rotation; }
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const { return WorldPose().scale; }
    // Changes whenever the world pose is worked out anew: an unchanged number means an
    // unchanged pose, so a cache of anything placed by it is still good.
    unsigned long long poseRevision() const { return WorldPose().revision; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void LookAt(Vector3 worldTarget);

    // Hierarchy. With worldPositionStays the object keeps its place in the world.
    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    // Direct child by name, or a path "a/b/c" of names; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;

    // The UI rectangle this transform is, or nullptr: a flag, not a cast (both are defined in
    // engine/ui/RectTransform.h).
    bool isRectTransform() const { return isRect; }
    inline RectTransform* asRect();
    inline const RectTransform* asRect() const;

    // Engine internals: tells the canvases above that what they draw may have changed (a
    // child came or went, an object or a component was switched, the order changed).
    void MarkUiTreeChanged();
    // Read and cleared by a canvas on its own transform.
    bool TakeUiTreeChanged() { return std::exchange(uiTreeChanged, false); }
    // Moves on whenever any transform changes its parent: caches of who is above whom compare it.
    static unsigned long long hierarchyRevision() { return reparentings; }

protected:
    struct AsRectangle {};
    Transform(GameObject* owner, AsRectangle) : gameObject(owner), isRect(true) {}
    // After the parent changed (the local values may have been kept or recomputed).
    virtual void OnParentChanged() {}

private:
    friend class World;
    void DetachFromParent();
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        unsigned long long revision = 0;
    };
    const Pose& WorldPose() const {
        if (!poseValid) ComputePose();
        return pose;
    }
    void ComputePose() const;
    // Everything below a stale pose is stale too, so a stale one needs no walk.
    void Moved() {
        if (poseValid) InvalidatePose();
    }
    void InvalidatePose();

    Vector3 localPos;
    Quaternion localRot;
    Vector3 scale{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    mutable Pose pose;
    mutable bool poseValid = false;
    static inline unsigned long long reparentings = 0;
    bool uiTreeChanged = true;
    const bool isRect = false;
};

}  // namespace engine
