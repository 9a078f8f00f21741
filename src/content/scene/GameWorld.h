#pragma once
// The game scene's world built from its layout: the home island by the origin, the production
// islands with their houses, bridges and purchase signs, and the game manager that brings the
// saved game to life on them.
//
// Every production island is built in full whether it is owned or not; the game manager raises
// the owned ones and sinks the rest when it starts. Houses, bridges and signs start hidden.

#include <vector>

#include "content/rig/CameraRig.h"
#include "content/scene/SceneLayout.h"
#include "economy/scene/GameManager.h"

namespace engine {
class GameObject;
class Light;
class PinchCamera;
class Transform;
}  // namespace engine

class Builder;
class UpgradePanel;

namespace content {

// Pan bounds of the target camera's position, as the camera rig takes them.
struct CameraBounds {
    float min_X = -1000, max_X = 1000, min_Z = -1000, max_Z = 1000;
};

struct GameWorld {
    std::vector<GameManager::Island> island;  // in island-number order
    engine::GameObject* home = nullptr;
    // The door's hinge: closed at the world's rotation (0, 0, 0), so that the game can swing it
    // to (0, 100, 0) and back whichever way the house faces.
    engine::Transform* homeDoor = nullptr;
    engine::GameObject* homeWindows = nullptr;  // the home's lit windows, shown at night
    std::vector<engine::Light*> lampPosts;      // the home's street lamps, off by day
    std::vector<engine::Light*> porchLamps;     // the lantern by its door, off by day
    std::vector<engine::Light*> beacons;        // the special items' lamps, off by day
    std::vector<engine::Transform*> benches;
    std::vector<engine::Vector3> garbageSpots;  // in world space
    CameraBounds bounds;
};

// Names the scene's layers ("Humun Surface", "Building", "Road"; "UI" always exists).
void RegisterSceneLayers(const SceneLayout& layout);

// Builds the islands in the active scene. Signs register with pinchCamera when given.
GameWorld BuildIslands(const SceneLayout& layout, engine::PinchCamera* pinchCamera = nullptr);

// One production house of an island's kind under `island` (its small extra land too, for the
// quarry), switched off until it is started. Build mode places more of them.
Builder* BuildHouse(int number, const IslandLayout& isle, engine::Transform* island, const SceneLayout& layout,
                    std::vector<engine::Light*>& beacons);

// The game manager over a built world, with the rig's cameras given to its day/night record
// when a rig is given. Create it after the persistence, sound, pools and HUD components, so
// that it finds them when it wakes; it starts the game on the first frame.
GameManager* BuildGameManager(const GameWorld& world, UpgradePanel* upgradePanel,
                              const CameraRig* rig = nullptr);

// The camera position bounds that keep the looked-at ground point inside the area.
CameraBounds BoundsForLookArea(const PanArea& area);

// The rig of the layout: its starting view, pan bounds and tap layers (named first).
CameraRigSettings RigSettingsFor(const SceneLayout& layout);

}  // namespace content
