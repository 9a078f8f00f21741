/*
 * Combines the live canvas groups from an object up through its parents, multiplying alphas and
 * and-ing the gates.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::On(const GameObject* object) {
    Effect effect;
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        auto* group = t->gameObject->GetComponent<CanvasGroup>();
        if (!group || !group->isActiveAndEnabled()) continue;
        effect.alpha *= group->alpha;
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        // This group's own values still count: 0.5 here under 0.5 gives 0.5.
        if (group->ignoreParentGroups) break;
    }
    return effect;
}

}  // namespace engine
