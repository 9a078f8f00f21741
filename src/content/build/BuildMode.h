#pragma once
// Build mode in the game scene: the ground the handles stand on (a trigger under each island's
// grass, tagged "Ground", that also takes away the pillars of road tiles laid on land), the
// home's footprint on the "Building" layer, the build menu's slots in the create layout, the
// Turn and Place buttons, one handle per item and the menu that ties them to the game.

#include "content/hud/HudContent.h"
#include "content/rig/CameraRig.h"
#include "content/scene/GameWorld.h"
#include "content/scene/SceneLayout.h"

namespace content {

class BuildMenu;

// Call after the game manager is built, so that the menu starts after it.
BuildMenu* BuildBuildMode(const Hud& hud, const GameWorld& world, const CameraRig& rig,
                          const SceneLayout& layout);

// One ground trigger of an island: under its grass, a sphere whose cut at height 0 is the disc
// of radius `grass` round `centre` (in the island's space).
engine::GameObject* AddGround(engine::Transform* island, engine::Vector3 centre, float grass);

}  // namespace content
