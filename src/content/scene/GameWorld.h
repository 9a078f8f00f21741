#pragma once
// The game scene's world built from its layout: the home island at the origin, the production
// islands with their houses, bridges and purchase signs, and the game manager that brings the
// saved game to life on them.
//
// Every production island is built in full whether it is owned or not; the game manager raises
// the owned ones and sinks the rest when it starts. Houses, bridges and signs start hidden.

#include <vector>

#include "content/scene/SceneLayout.h"
#include "economy/GameManager.h"

namespace engine {
class GameObject;
class PinchCamera;
class Transform;
}  // namespace engine

class UpgradePanel;

namespace content {

struct CameraRig;

// Pan bounds of the target camera's position, as the camera rig takes them.
struct CameraBounds {
    float min_X = -1000, max_X = 1000, min_Z = -1000, max_Z = 1000;
};

struct GameWorld {
    std::vector<GameManager::Island> island;  // in island-number order
    engine::GameObject* home = nullptr;
    engine::Transform* homeDoor = nullptr;
    std::vector<engine::Transform*> benches;
    std::vector<engine::Vector3> garbageSpots;
    CameraBounds bounds;
};

// Names the scene's layers ("Humun Surface", "Building", "Road"; "UI" always exists).
void RegisterSceneLayers(const SceneLayout& layout);

// Builds the islands in the active scene. Signs register with pinchCamera when given.
GameWorld BuildIslands(const SceneLayout& layout, engine::PinchCamera* pinchCamera = nullptr);

// The game manager over a built world, with the rig's cameras given to its day/night record
// when a rig is given. Create it after the persistence, sound, pools and HUD components, so
// that it finds them when it wakes; it starts the game on the first frame.
GameManager* BuildGameManager(const GameWorld& world, UpgradePanel* upgradePanel,
                              const CameraRig* rig = nullptr);

// The camera position bounds that keep the looked-at ground point inside the area.
CameraBounds BoundsForLookArea(const PanArea& area);

}  // namespace content
