/*
 * Supplies the farm's settings to MinionHouse and ties each scarecrow to its field, whose
 * jobPosition becomes the startPos that the worker's idle task walks to.
 */
#include "production/Builder_Farm.h"

#include "engine/GameObject.h"
#include "production/Farmer_Field.h"
#include "production/Scarecrow.h"

const MinionHouse::Kind& Builder_Farm::kind() const {
    // Built on the first call and shared by all farms, so the returned reference stays valid.
    static const Kind farm{"AI/Farmer",
                           "AI/FarmerField",
                           false,
                           1.5f,
                           std::nullopt,
                           true,
                           8,
                           House_Effect::Effect_Type::ScaleY_Effect,
                           100,
                           false};
    return farm;
}

void Builder_Farm::Link(engine::GameObject* worker, engine::GameObject* spot, int) {
    auto* scarecrow = worker->GetComponent<Scarecrow>();
    auto* field = spot->GetComponent<Farmer_Field>();
    // Both components are needed; if one is missing, nothing is linked.
    if (!scarecrow || !field) return;
    scarecrow->farmer_Field = field;
    scarecrow->startPos = field->jobPosition;
}
