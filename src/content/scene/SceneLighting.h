#pragma once
// The game scene's light, in the look of assets/daynight.json: the sun that the day and night
// cycle dims and tints, the sky light, the home's lamp posts (the bright lamp group), its porch
// lantern (the dim one) and its lit windows (the night decoration).
//
// The stored setting "Debug_StartAtNight" = 1 opens the scene in the middle of the night: the
// sun starts low (so the cycle begins with the night's last 10 s, then dawn), and the sea, the
// lamps and the night pieces are put as dusk would have left them. For looking at the night
// and for the night screenshot test; a player never sets it.

#include "engine/Math.h"

namespace engine {
struct RenderSettings;
}  // namespace engine

class GameManager;

namespace content {

struct GameWorld;

inline constexpr const char* kStartAtNightKey = "Debug_StartAtNight";
// High over the islands, from behind the camera's right shoulder: the fronts the camera sees
// are lit and the shadows fall where they show.
inline constexpr engine::Vector3 kSunAngles{52, 205, 0};

// Whether the stored settings ask for a night start.
bool StartsAtNight();

// Wires the manager's lights before it starts. settings receives the sky light (and is the
// sea the cycle colours).
void LightTheScene(GameManager& manager, const GameWorld& world, engine::RenderSettings& settings,
                   bool startAtNight = StartsAtNight());

}  // namespace content
