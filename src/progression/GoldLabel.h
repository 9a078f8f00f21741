#pragma once
// What the two gold labels share: a picture and a number floating in the world that pop up,
// rise and fade for a second, then credit their gold in five steps 0.05 s apart and go back
// to their pool. They differ only in the scale they pop up to.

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

class GoldLabel : public engine::Component {
public:
    Amount getGold;
    engine::Image* sprite = nullptr;  // set with the template
    engine::Text* goldText = nullptr;
    engine::Color currentColor = fly_in::Rgba(255, 255, 255);
    engine::Color alpha = fly_in::Rgba(255, 255, 255, 0);  // what the label fades to

    // Shows the label under target (or under nothing), keeping its place in the world.
    void Get(const Amount& gold, engine::Transform* target);
    engine::Routine Insert();

protected:
    explicit GoldLabel(float popScale) : popScale(popScale) {}

private:
    fly_in::Label Parts() const;
    float popScale;
};
