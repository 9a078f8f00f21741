#pragma once
// Tweens of a transform's position, rotation and scale. Each is linked to the life of the
// transform's object: once the object is destroyed its tweens die without completion and never
// touch it again. Rotations are slerped the shortest way. Single-axis forms tween one
// component and leave the other two as they are at each step.
//
//   DOScale(transform, 1.2f, 0.25f)->SetEase(Ease::Linear);
//
// Given no transform, a shortcut logs one line and returns a tween that changes nothing but
// keeps its place and time in a sequence.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace engine {

namespace detail {

template <class Getter, class Setter>
std::shared_ptr<Tweener> TransformTween(Transform* transform, const char* name, Getter getter, Setter setter,
                                        std::invoke_result_t<Getter&> end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    if (!transform) {
        LogWarning(std::string("engine: ") + name + " on no transform; nothing moves");
        T value = end;
        return Tween::To([value] { return value; }, [](T) {}, value, duration);
    }
    auto tween = Tween::To(std::move(getter), std::move(setter), end, duration);
    if (transform->gameObject) tween->SetLink(transform->gameObject->LifeToken());
    return tween;
}

inline float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// One axis of a vector property reached through get and set.
template <class Get, class Set>
std::shared_ptr<Tweener> AxisTween(Transform* transform, const char* name, Get get, Set set, int axis,
                                   float end, float duration) {
    return TransformTween(
        transform, name,
        [get, axis] {
            Vector3 v = get();
            return Axis(v, axis);
        },
        [get, set, axis](float value) {
            Vector3 v = get();
            Axis(v, axis) = value;
            set(v);
        },
        end, duration);
}

}  // namespace detail

// ---- position ----

inline std::shared_ptr<Tweener> DOMove(Transform* t, Vector3 end, float duration) {
    return detail::TransformTween(
        t, "DOMove", [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

inline std::shared_ptr<Tweener> DOLocalMove(Transform* t, Vector3 end, float duration) {
    return detail::TransformTween(
        t, "DOLocalMove", [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
        duration);
}

namespace detail {
inline std::shared_ptr<Tweener> MoveAxis(Transform* t, const char* name, int axis, float end,
                                         float duration) {
    return AxisTween(
        t, name, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, axis, end, duration);
}
inline std::shared_ptr<Tweener> LocalMoveAxis(Transform* t, const char* name, int axis, float end,
                                              float duration) {
    return AxisTween(
        t, name, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, axis, end,
        duration);
}
inline std::shared_ptr<Tweener> ScaleAxis(Transform* t, const char* name, int axis, float end,
                                          float duration) {
    return AxisTween(
        t, name, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, axis, end,
        duration);
}
}  // namespace detail

inline std::shared_ptr<Tweener> DOMoveX(Transform* t, float end, float duration) {
    return detail::MoveAxis(t, "DOMoveX", 0, end, duration);
}
inline std::shared_ptr<Tweener> DOMoveY(Transform* t, float end, float duration) {
    return detail::MoveAxis(t, "DOMoveY", 1, end, duration);
}
inline std::shared_ptr<Tweener> DOMoveZ(Transform* t, float end, float duration) {
    return detail::MoveAxis(t, "DOMoveZ", 2, end, duration);
}
inline std::shared_ptr<Tweener> DOLocalMoveX(Transform* t, float end, float duration) {
    return detail::LocalMoveAxis(t, "DOLocalMoveX", 0, end, duration);
}
inline std::shared_ptr<Tweener> DOLocalMoveY(Transform* t, float end, float duration) {
    return detail::LocalMoveAxis(t, "DOLocalMoveY", 1, end, duration);
}
inline std::shared_ptr<Tweener> DOLocalMoveZ(Transform* t, float end, float duration) {
    return detail::LocalMoveAxis(t, "DOLocalMoveZ", 2, end, duration);
}

// ---- scale (local) ----

inline std::shared_ptr<Tweener> DOScale(Transform* t, Vector3 end, float duration) {
    return detail::TransformTween(
        t, "DOScale", [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
        duration);
}
inline std::shared_ptr<Tweener> DOScale(Transform* t, float end, float duration) {
    return DOScale(t, Vector3{end, end, end}, duration);
}
inline std::shared_ptr<Tweener> DOScaleX(Transform* t, float end, float duration) {
    return detail::ScaleAxis(t, "DOScaleX", 0, end, duration);
}
inline std::shared_ptr<Tweener> DOScaleY(Transform* t, float end, float duration) {
    return detail::ScaleAxis(t, "DOScaleY", 1, end, duration);
}
inline std::shared_ptr<Tweener> DOScaleZ(Transform* t, float end, float duration) {
    return detail::ScaleAxis(t, "DOScaleZ", 2, end, duration);
}

// ---- rotation ----

inline std::shared_ptr<Tweener> DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    return detail::TransformTween(
        t, "DORotateQuaternion", [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end,
        duration);
}
inline std::shared_ptr<Tweener> DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    return detail::TransformTween(
        t, "DOLocalRotateQuaternion", [t] { return t->localRotation(); },
        [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration);
}
// Euler angles in degrees, reached the shortest way.
inline std::shared_ptr<Tweener> DORotate(Transform* t, Vector3 degrees, float duration) {
    return DORotateQuaternion(t, Quaternion::Euler(degrees), duration);
}
inline std::shared_ptr<Tweener> DOLocalRotate(Transform* t, Vector3 degrees, float duration) {
    return DOLocalRotateQuaternion(t, Quaternion::Euler(degrees), duration);
}
// Turns to face a world point. The facing rotation is worked out from where the transform is
// when the tween is made.
inline std::shared_ptr<Tweener> DOLookAt(Transform* t, Vector3 worldTarget, float duration,
                                         Vector3 up = Vector3::up()) {
    Quaternion facing =
        t ? Quaternion::LookRotation(worldTarget - t->position(), up) : Quaternion::identity();
    return DORotateQuaternion(t, facing, duration);
}

}  // namespace engine
