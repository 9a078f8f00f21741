#pragma once
// Tweens of a UI rectangle's anchored position, linked to the life of its object like the
// transform shortcuts: once the object is destroyed the tween dies and never touches it.
// Given no rectangle, they log one line and keep their place and time in a sequence.

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace hud {

namespace detail {
template <class Get, class Set, class Value>
std::shared_ptr<engine::Tweener> RectTween(engine::RectTransform* rect, const char* name, Get get, Set set,
                                           Value end, float duration) {
    if (!rect) {
        engine::LogWarning(std::string("hud: ") + name + " on no rectangle; nothing moves");
        return engine::Tween::To([end] { return end; }, [](Value) {}, end, duration);
    }
    auto tween = engine::Tween::To(get, set, end, duration);
    if (rect->gameObject) tween->SetLink(rect->gameObject->LifeToken());
    return tween;
}
}  // namespace detail

inline std::shared_ptr<engine::Tweener> DOAnchorPos(engine::RectTransform* rect, engine::Vector2 end,
                                                    float duration) {
    return detail::RectTween(
        rect, "DOAnchorPos", [rect] { return rect->anchoredPosition(); },
        [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); }, end, duration);
}

inline std::shared_ptr<engine::Tweener> DOAnchorPos3D(engine::RectTransform* rect, engine::Vector3 end,
                                                      float duration) {
    return detail::RectTween(
        rect, "DOAnchorPos3D", [rect] { return rect->anchoredPosition3D(); },
        [rect](engine::Vector3 v) { rect->SetAnchoredPosition3D(v); }, end, duration);
}

// The x of the anchored position only; y stays as it is at each step.
inline std::shared_ptr<engine::Tweener> DOAnchorPosX(engine::RectTransform* rect, float end, float duration) {
    return detail::RectTween(
        rect, "DOAnchorPosX", [rect] { return rect->anchoredPosition().x; },
        [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); }, end, duration);
}

}  // namespace hud
