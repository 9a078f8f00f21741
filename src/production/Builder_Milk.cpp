/*
 * Supplies the dairy's settings to MinionHouse and pairs each milker with a cow, whose jobPosition
 * becomes the startPos the milker walks to.
 */
#include "production/Builder_Milk.h"

#include "engine/GameObject.h"
#include "production/Milk.h"
#include "production/Milk_Cow.h"

const MinionHouse::Kind& Builder_Milk::kind() const {
    static const Kind milk{"AI/Milker",
                           "AI/MilkerCow",
                           true,
                           1.5f,
                           std::nullopt,
                           true,
                           9,
                           House_Effect::Effect_Type::ScaleY_Effect,
                           40,
                           true};
    return milk;
}

void Builder_Milk::Link(engine::GameObject* worker, engine::GameObject* spot, int) {
    auto* milker = worker->GetComponent<Milk>();
    auto* cow = spot->GetComponent<Milk_Cow>();
    // The pair is linked whole or not at all, so a milker does not get a walking target without
    // its cow.
    if (!milker || !cow) return;
    milker->milk_Cow = cow;
    milker->startPos = cow->jobPosition;
}
