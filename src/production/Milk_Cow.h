#pragma once
// The milker's cow.

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class Milk_Cow : public engine::Component {
public:
    engine::Transform* jobPosition = nullptr;        // where the milker kneels
    engine::ParticleSystem* cow_Particle = nullptr;  // played when milking ends
};
