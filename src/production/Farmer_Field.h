#pragma once
// The farmer's field: its crop springs up when sown and is cut down at the harvest.

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class Farmer_Field : public engine::Component {
public:
    engine::Transform* jobPosition = nullptr;  // where the scarecrow stands to work
    engine::Transform* wheat = nullptr;        // its height scale shows the crop: 0 bare, 1 grown
    engine::ParticleSystem* harvestParticle = nullptr;

    // The crop bounces up to full height over 1 s.
    void Sprout();
    // The harvest: chaff flies and the crop goes down to the soil over 0.4 s.
    void Grow();
};
