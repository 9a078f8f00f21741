/*
 * Each shortcut wraps one property in a getter and setter pair and passes them to
 * detail::LinkedTween, which holds the null check, the warning and the link for them all. The
 * pairs capture the raw component pointer, so the link to the owner's life token is what ends a
 * tween before its pointer goes stale. The single-axis shortcuts read the other axis afresh at
 * each write, so an X and a Y tween can share a rect.
 */
#pragma once
// Tweens of UI properties: anchored position, size, fill amount, alpha and colour. Like the
// transform shortcuts, each is linked to its object's life (a destroyed object's tweens die
// without touching it) and, given nothing, logs one line and returns a tween that changes
// nothing but keeps its time in a sequence.
//
//   DOAnchorPos(topBar, {0, 0}, 0.5f);
//   DOFillAmount(timeFill, 1, seconds)->SetEase(Ease::Linear);

#include <memory>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace detail {

// The end value's type comes from what the getter returns, so only getter and setter are deduced
// and the caller's end converts to fit. present and owner are separate: a component that exists
// but has no gameObject still gets a working tween, just without a link.
template <class Getter, class Setter>
std::shared_ptr<Tweener> LinkedTween(const GameObject* owner, bool present, const char* name, Getter getter,
                                     Setter setter, std::invoke_result_t<Getter&> end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    if (!present) {
        LogWarning(std::string("ui: ") + name + " on nothing; nothing changes");
        T value = end;
        // The getter answers with a copy of the end value and the setter drops what it gets, so
        // the caller's lambdas, which hold a null pointer here, are never called.
        return Tween::To([value] { return value; }, [](T) {}, value, duration);
    }
    auto tween = Tween::To(std::move(getter), std::move(setter), end, duration);
    if (owner) tween->SetLink(owner->LifeToken());
    return tween;
}

}  // namespace detail

inline std::shared_ptr<Tweener> DOAnchorPos(RectTransform* r, Vector2 end, float duration) {
    return detail::LinkedTween(
        r ? r->gameObject : nullptr, r != nullptr, "DOAnchorPos", [r] { return r->anchoredPosition(); },
        [r](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration);
}

inline std::shared_ptr<Tweener> DOAnchorPos3D(RectTransform* r, Vector3 end, float duration) {
    return detail::LinkedTween(
        r ? r->gameObject : nullptr, r != nullptr, "DOAnchorPos3D", [r] { return r->anchoredPosition3D(); },
        [r](Vector3 v) { r->SetAnchoredPosition3D(v); }, end, duration);
}

inline std::shared_ptr<Tweener> DOAnchorPosX(RectTransform* r, float end, float duration) {
    return detail::LinkedTween(
        r ? r->gameObject : nullptr, r != nullptr, "DOAnchorPosX", [r] { return r->anchoredPosition().x; },
        [r](float x) {
            // Reads y at the moment of writing. A y captured at the start would undo a
            // DOAnchorPosY running on the same rect.
            r->SetAnchoredPosition({x, r->anchoredPosition().y});
        },
        end, duration);
}

inline std::shared_ptr<Tweener> DOAnchorPosY(RectTransform* r, float end, float duration) {
    return detail::LinkedTween(
        r ? r->gameObject : nullptr, r != nullptr, "DOAnchorPosY", [r] { return r->anchoredPosition().y; },
        [r](float y) {
            r->SetAnchoredPosition({r->anchoredPosition().x, y});
        },
        end, duration);
}

inline std::shared_ptr<Tweener> DOSizeDelta(RectTransform* r, Vector2 end, float duration) {
    return detail::LinkedTween(
        r ? r->gameObject : nullptr, r != nullptr, "DOSizeDelta", [r] { return r->sizeDelta(); },
        [r](Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

inline std::shared_ptr<Tweener> DOFillAmount(Image* image, float end, float duration) {
    return detail::LinkedTween(
        image ? image->gameObject : nullptr, image != nullptr, "DOFillAmount",
        [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, end,
        duration);
}

// The two DOFade overloads differ only in pointer type, so a bare nullptr is ambiguous; a null
// needs a typed pointer.
inline std::shared_ptr<Tweener> DOFade(CanvasGroup* group, float end, float duration) {
    return detail::LinkedTween(
        group ? group->gameObject : nullptr, group != nullptr, "DOFade", [group] { return group->alpha; },
        [group](float v) { group->alpha = v; }, end, duration);
}

inline std::shared_ptr<Tweener> DOFade(Graphic* graphic, float end, float duration) {
    return detail::LinkedTween(
        graphic ? graphic->gameObject : nullptr, graphic != nullptr, "DOFade",
        [graphic] { return graphic->color.a; }, [graphic](float v) { graphic->color.a = v; }, end, duration);
}

// Writes all four channels, alpha included, so alongside a DOFade on the same graphic the later
// setter in a frame decides the alpha.
inline std::shared_ptr<Tweener> DOColor(Graphic* graphic, Color end, float duration) {
    return detail::LinkedTween(
        graphic ? graphic->gameObject : nullptr, graphic != nullptr, "DOColor",
        [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, end, duration);
}

}  // namespace engine
