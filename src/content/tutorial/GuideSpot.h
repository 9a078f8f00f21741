#pragma once
// Keeps a tutorial guide's highlight, pointing hand, button and line of text over the spot the
// guide is about: a HUD button, a popup's button, a purchase sign in the world. The spot is
// looked up once (what it is does not change while the guide shows), then only its corners are
// read each frame, so the guide follows a sign as the camera moves and a panel as it pops in.

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

namespace content {

class GuideSpot : public engine::Component {
public:
    // The spot's centre and size in screen pixels, or nothing while it is not to be seen.
    struct Spot {
        engine::Vector2 centre;
        engine::Vector2 size;
    };
    using Finder = std::function<std::function<std::optional<Spot>()>()>;

    Finder find;  // looks the spot up and hands back what reads it
    engine::RectTransform* highlight = nullptr;  // the ring, the hand and the button move with it
    engine::RectTransform* bubble = nullptr;     // the line of text, above or below the spot
    float canvasScale = 1;                       // screen pixels per canvas unit

    void Start() override;
    void LateUpdate() override;

private:
    void Place(const Spot& spot);
    std::function<std::optional<Spot>()> read;
};

}  // namespace content
