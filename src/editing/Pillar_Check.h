#pragma once
// Takes away the support pillars it touches (colliders tagged "Road_Pillar"): the island
// ground carries one, so a road piece laid on land stands on the grass and one laid out over
// the water keeps its pillars.

#include "engine/Component.h"

class Pillar_Check : public engine::Component {
public:
    static constexpr const char* kPillarTag = "Road_Pillar";

    void OnTriggerEnter(engine::Collider* other) override;
};
