#pragma once
// The fisher's spot on the shore.

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class Fish_Water : public engine::Component {
public:
    engine::Transform* jobPosition = nullptr;          // where the fisher stands
    engine::ParticleSystem* waterParticle = nullptr;   // the ripple of a cast
    engine::ParticleSystem* splashParticle = nullptr;  // the splash of a catch
};
