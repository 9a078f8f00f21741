#pragma once
// The game scene's HUD, built from data: a screen-space canvas for a phone held upright
// (1080 x 1920, scaled to the window) holding the four layouts, the counters, the pool and
// popup parents and the full-screen dimming image, with UIManager on its root.
//
// Every layout starts hidden: its panel off, its bars at their hidden places and the play
// layout's side columns pushed out to the sides, so that Get_Interface slides them all in.

#include <string>
#include <vector>

#include "content/hud/HudStyle.h"

class UIManager;
class PlayMode;
class CreateMode;
class WatchMode;

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

namespace content {

inline constexpr const char* kHudName = "HUD";

// What the HUD content made, for the scene and the tests to reach.
struct Hud {
    UIManager* manager = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* playPanel = nullptr;  // the play layout's panel
    PlayMode* playMode = nullptr;
    CreateMode* createMode = nullptr;
    engine::Image* fade = nullptr;
    engine::Button* build = nullptr;       // the play layout's hammer: into the create layout
    engine::Button* closeBuild = nullptr;  // the create layout's close: back to play
    engine::Button* changeBack = nullptr;  // the change layout's way back to play
    engine::Button* watchBack = nullptr;   // the watch layout's way back to play
    engine::Button* watchInfo = nullptr;   // wired by the watch layout's own behaviour
    engine::Button* screenShot = nullptr;  // likewise
    WatchMode* watchMode = nullptr;        // the watch layout's card and photos
    std::vector<engine::Button*> tabs;     // the build panel's category tabs
};

// Builds the HUD in the active scene with the style for the player's language. The dimming
// image goes to the pool manager when one exists. The button captions come from the language
// table, so the tables must be loaded.
Hud BuildHud(const HudStyle& style);

// The same with assets/hud.json and the player's language (English without a player record).
Hud BuildHud();

}  // namespace content
