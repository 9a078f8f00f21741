/*
 * Shows a gold gain as a label on a world object and pays it when the animation ends. The amount
 * is stored before the animation starts, because Insert reads it only a second later.
 */
#include "progression/GoldLabel.h"

#include "economy/BigIntegerManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

fly_in::Label GoldLabel::Parts() const {
    return {transform(), goldText->transform(), sprite, goldText};
}

void GoldLabel::Get(const Amount& gold, engine::Transform* target) {
    fly_in::FaceCamera(transform());
    getGold = gold;
    goldText->text = BigIntegerManager::GetUnit(gold);
    transform()->SetParent(target, true);
    fly_in::PopRiseFade(Parts(), popScale, 15.f, alpha, [this] { StartCoroutine(Insert()); });
}

engine::Routine GoldLabel::Insert() {
    return fly_in::PayGoldLabel(getGold, Parts(), currentColor);
}
