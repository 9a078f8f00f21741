#include "content/tutorial/GuideSpot.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {
constexpr float kRingMargin = 40;  // canvas units around the spot
constexpr float kBubbleGap = 60;
constexpr float kWidest = 1.6f;  // the ring's width over its height at most
}  // namespace

void GuideSpot::Start() {
    if (find) read = find();
    LateUpdate();
}

void GuideSpot::LateUpdate() {
    if (!read) return;
    if (auto spot = read()) Place(*spot);
}

void GuideSpot::Place(const Spot& spot) {
    if (!highlight) return;
    highlight->SetPosition({spot.centre.x, spot.centre.y, 0});
    // Round a square button, an oval round a long one.
    const float width = spot.size.x / canvasScale + kRingMargin;
    const float height = std::max(spot.size.y / canvasScale + kRingMargin, width / kWidest);
    highlight->SetSizeDelta({std::max(width, height), height});
    const float side = height;
    if (!bubble) return;
    // The text goes to the roomier side of the spot.
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const bool below = spot.centre.y > screenHeight / 2;
    const float offset = (side / 2 + kBubbleGap) * canvasScale + bubble->sizeDelta().y * canvasScale / 2;
    const engine::Vector3 at = bubble->position();
    bubble->SetPosition({at.x, spot.centre.y + (below ? -offset : offset), 0});
}

}  // namespace content
