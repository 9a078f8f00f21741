#pragma once
// The miner's rock: it squashes at every blow.

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class Miner_Stone : public engine::Component {
public:
    engine::Transform* jobPosition = nullptr;  // where the miner stands
    float actionScale_Y = 0.8f;                // the rock's height scale at the bottom of a squash
    engine::ParticleSystem* particle = nullptr;

    // Chips fly; the rock's height goes to actionScale_Y and back over 0.5 s.
    void Action_Scale();
};
