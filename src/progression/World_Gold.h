#pragma once
// The gold label of garbage a villager hands in, shown above the villager.
// It pops up, rises and fades for a second, then credits the gold in five steps 0.05 s apart
// and goes back to its pool.

#include "economy/Amount.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "progression/FlyIn.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class World_Gold : public engine::Component {
public:
    Amount getGold;
    engine::Image* sprite = nullptr;  // set with the template
    engine::Text* goldText = nullptr;
    engine::Color currentColor = fly_in::Rgba(255, 255, 255);
    engine::Color alpha = fly_in::Rgba(255, 255, 255, 0);  // what the label fades to

    // Shows the label under target (or under nothing), keeping its place in the world.
    void Get(const Amount& gold, engine::Transform* target);
    engine::Routine Insert();

private:
    fly_in::Label Parts() const;
};
