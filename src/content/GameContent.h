#pragma once
// The game's built-in content as the engine sees it: the scenes by name, and (as the game
// grows) the templates by resource path, the meshes and the sounds. Registering is the one
// entry point the app calls before it loads the game scene; each part of the game adds its
// objects to the scene builder here.
//
// The game scene is the open sea with the islands of assets/scene.json, the camera rig, the
// HUD and the game's single-instance components (see BuildGameScene for their order).

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kGameScene = "Game";

// The sea's day colour, the deep water seen between and past the islands.
inline constexpr engine::Color kDeepSeaColor = engine::Color::Hex(0x1C6EA4);

// Registers every built-in scene with the engine's scene manager.
void RegisterGameContent(engine::Engine& engine);

}  // namespace content
