#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy itself.

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject;

    // Local space.
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 p) { localPos = p; }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion q) { localRot = q.Normalized(); }
    Vector3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRot = Quaternion::Euler(degrees); }
    Vector3 localScale() const { return scale; }
    void SetLocalScale(Vector3 s) { scale = s; }

    // World space.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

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

private:
    friend class World;
    void DetachFromParent();

    Vector3 localPos;
    Quaternion localRot;
    Vector3 scale{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};

}  // namespace engine
