#pragma once
// What the watch layout shows beyond its buttons: the villager card that rides on the bottom
// bar (under the buttons, so that it slides away behind them), and the photo layer over the
// whole HUD: the white flash, the preview with its save and close buttons, and the short line
// that says whether a photo was kept. The HUD's root gets the canvas group that hides it for
// the photo; the photo layer ignores that group, so it stays on screen.

#include "content/hud/HudStyle.h"

class WatchMode;

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace content {

// The card and the behaviour on the watch layout's panel (its WatchMode is also the game
// manager's watch card). Call with the panel still switched off.
WatchMode* BuildWatchCard(const HudStyle& style, engine::RectTransform* panel, engine::RectTransform* bottom,
                          engine::Button* info, engine::Button* screenShot);

// The photo layer, last on the HUD's root so that it covers everything the HUD holds.
void BuildPhotoLayer(const HudStyle& style, engine::RectTransform* root, WatchMode& watch);

}  // namespace content
