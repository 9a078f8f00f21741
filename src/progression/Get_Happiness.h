#pragma once
// The happiness label of a villager: it pops up, rises and fades for a second, then raises the
// player's happiness by its amount over one more second, in whole units and by increments, so
// that other gains in that second are all kept, and goes back to its pool.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "progression/FlyIn.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Get_Happiness : public engine::Component {
public:
    int getHappiness = 0;
    engine::Image* sprite = nullptr;  // set with the template
    engine::Text* goldText = nullptr;
    engine::Color currentColor = fly_in::Rgba(255, 117, 117);
    engine::Color alpha = fly_in::Rgba(255, 117, 117, 0);  // what the label fades to
    engine::RoutineHandle insertRoutine;                   // the running credit

    void Get(int happiness);
    engine::Routine Insert();

private:
    fly_in::Label Parts() const;
};
