#pragma once
// A coin of the HUD (gold, heart or ticket): it appears over a world point, scatters, joins its
// counter's icon and, when its caller gives it back to its pool, credits its share once. The
// kinds differ only in the icon they join and what they credit.

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

class UIManager;

class HudCoin : public engine::Component {
public:
    engine::RectTransform* rect = nullptr;  // set with the template
    engine::Vector2 currentSize{70, 70};

    // Credits the coin's share once; runs when the coin is deactivated.
    void Insert();
    void OnDisable() override;

protected:
    // Puts the coin over target and sends it towards the kind's icon.
    void Fly(engine::Vector3 target, int rand);
    virtual engine::RectTransform* Icon(const UIManager& hud) const = 0;
    virtual void Credit() = 0;
    virtual const char* KindName() const = 0;

private:
    std::shared_ptr<engine::Tween> scatter;
    bool carrying = false;  // a share not credited yet
};
