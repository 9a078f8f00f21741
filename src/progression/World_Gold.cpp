/*
 * Shows a gold amount as a label attached to a target, then starts Insert from the animation's
 * callback to hand that amount to PayGoldLabel.
 */
#include "progression/World_Gold.h"

#include "economy/BigIntegerManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

fly_in::Label World_Gold::Parts() const {
    return {transform(), goldText->transform(), sprite, goldText};
}

void World_Gold::Get(const Amount& gold, engine::Transform* target) {
    fly_in::FaceCamera(transform());
    // Insert runs later, from the callback given to PopRiseFade, so the amount has to outlive this
    // call.
    getGold = gold;
    goldText->text = BigIntegerManager::GetUnit(gold);
    transform()->SetParent(target, true);
    fly_in::PopRiseFade(Parts(), 0.8f, 15.f, alpha, [this] { StartCoroutine(Insert()); });
}

engine::Routine World_Gold::Insert() {
    return fly_in::PayGoldLabel(getGold, Parts(), currentColor);
}
