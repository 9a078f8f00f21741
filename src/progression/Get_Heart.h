#pragma once
// A heart of the HUD: it appears over a world point, scatters, joins the happiness icon and,
// when its caller gives it back to its pool, has the HUD add a fifth of the happiness it
// carries (five hearts carry one gain).

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

class Get_Heart : public engine::Component {
public:
    int getGold = 0;                        // the happiness carried
    engine::RectTransform* rect = nullptr;  // set with the template
    engine::Vector2 currentSize{70, 70};

    void Get(engine::Vector3 target, int rand, int happiness);
    // Credits the heart's share once; runs when the heart is deactivated.
    void Insert();
    void OnDisable() override;

private:
    std::shared_ptr<engine::Tween> scatter;
    bool carrying = false;  // a share not credited yet
};
