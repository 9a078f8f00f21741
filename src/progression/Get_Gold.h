#pragma once
// A gold coin of the HUD: it appears over a world point, scatters, joins the gold icon and,
// when its caller gives it back to its pool, credits a fifth of the amount it carries (five
// coins carry one gain, so a remainder of 1 to 4 is not paid).

#include <memory>

#include "economy/Amount.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

class Get_Gold : public engine::Component {
public:
    Amount getGold;
    engine::RectTransform* rect = nullptr;  // set with the template
    engine::Vector2 currentSize{70, 70};

    void Get(engine::Vector3 target, int rand, const Amount& gold);
    // Credits the coin's share once; runs when the coin is deactivated.
    void Insert();
    void OnDisable() override;

private:
    std::shared_ptr<engine::Tween> scatter;
    bool carrying = false;  // a share not credited yet
};
