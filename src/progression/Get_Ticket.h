#pragma once
// A ticket of the HUD: it appears over a world point, scatters, joins the ticket icon and,
// when its caller gives it back to its pool, adds one ticket. A reward of N tickets is sent
// as N of them.

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

class Get_Ticket : public engine::Component {
public:
    int getTicket = 0;                      // the size of the reward the coin belongs to
    engine::RectTransform* rect = nullptr;  // set with the template
    engine::Vector2 currentSize{129, 129};

    void Get(engine::Vector3 target, int rand, int ticket);
    // Adds the ticket once; runs when the coin is deactivated.
    void Insert();
    void OnDisable() override;

private:
    std::shared_ptr<engine::Tween> scatter;
    bool carrying = false;  // a ticket not credited yet
};
