/*
 * Supplies the fishery's settings to MinionHouse and ties a fisher to its water: the place to
 * stand and the two particle effects that belong to the spot.
 */
#include "production/Builder_Fish.h"

#include "engine/GameObject.h"
#include "production/Fish.h"
#include "production/Fish_Water.h"

const MinionHouse::Kind& Builder_Fish::kind() const {
    static const Kind fish{
        "AI/Fisher", "AI/FisherWater", true, 2, 2.0f, false, 7, House_Effect::Effect_Type::Scale_Effect, 100,
        false};
    return fish;
}

void Builder_Fish::Link(engine::GameObject* worker, engine::GameObject* spot, int slot) {
    auto* fisher = worker->GetComponent<Fish>();
    auto* water = spot->GetComponent<Fish_Water>();
    if (!fisher || !water) return;
    fisher->fish_Water = water;
    fisher->startPos = water->jobPosition;
    fisher->waterParticle = water->waterParticle;
    fisher->slpashWater = water->splashParticle;
    // The slot's own marker object is switched off once the water is linked. The slot must lie
    // within jobPosition, since the index is not checked.
    oBJ.jobPosition[static_cast<std::size_t>(slot)]->gameObject->SetActive(false);
}
