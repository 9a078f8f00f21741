#pragma once
// Fades and gates a whole subtree: alpha multiplies down, and a group that is not interactable
// or does not block ray casts makes everything below it so too (unless a group below ignores
// its parents).

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    static constexpr std::uint32_t kKind = kind::CanvasGroup;
    using KindOwner = CanvasGroup;
    CanvasGroup() { AddKind(kKind); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The groups on object and above it, combined.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect On(const GameObject* object);
};

}  // namespace engine
