#pragma once
// The game scene's layout as designers tune it (assets/scene.json): the home island at the
// origin with its house, benches, lamps and garbage spots, the production islands in island-
// number order with their kinds, prices and bridges, and the area the camera may pan over.
//
// Reading fails loudly: a missing or mistyped key throws ContentError naming the file and key.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/meshes/HouseKit.h"
#include "engine/Math.h"

namespace content {

inline constexpr const char* kSceneFile = "scene.json";

struct Placed {
    engine::Vector3 position;
    float yaw = 0;  // degrees about +y
};

// What only dresses an island: trees, bushes, rocks, flowers and the home's paved square,
// fountain and path.
enum class DecorKind { Pine, Round, Bush, Rock, Flowers, Plaza, Fountain, Path };

struct Decor {
    DecorKind kind = DecorKind::Bush;
    engine::Vector3 position;  // from the island's centre
    float size = 1;            // a tree's height, a bush's or rock's size, a square's radius, a path's length
    std::uint32_t seed = 1;
    std::optional<float> yaw;  // degrees; a path runs along its z
};

struct HomeLayout {
    engine::Vector3 position;  // the island's centre; what stands on it is placed from there
    float radius = 50;
    std::uint32_t seed = 1;
    Placed house;
    std::vector<Placed> benches;
    std::vector<engine::Vector3> lampPosts;
    std::vector<engine::Vector3> flowerBeds;
    std::vector<engine::Vector3> garbageSpots;
    std::vector<Decor> decor;
};

struct IslandLayout {
    HouseKind kind = HouseKind::Wood;
    engine::Vector3 position;  // where it stands once owned (y is ignored: owned islands sit at 0)
    float radius = 40;
    std::uint32_t seed = 1;
    std::string price;    // the purchase sign's price, decimal
    std::string sprite;   // the house picture of the upgrade panel
    int bridgeFrom = -1;  // the island its bridge comes from; -1 is the home island
    std::vector<Decor> decor;
};

struct PanArea {
    float min_X = -1000, max_X = 1000, min_Z = -1000, max_Z = 1000;
};

// The start of the view and what a tap may hit in each of the controller's modes (layer names).
struct CameraLayout {
    engine::Vector3 lookAt;  // the ground point the view starts on
    float zoom = 100;        // the starting orthographic size
    std::vector<std::string> playTaps, createTaps, changeTaps;
};

struct SceneLayout {
    std::map<std::string, int> layers;  // layer name -> index
    HomeLayout home;
    std::vector<IslandLayout> islands;
    int bridgeSegments = 4;   // pieces of one bridge, popped in one after another
    float canvasHeight = 34;  // the fill bar above the house's ground
    float canvasScale = 0.2f;
    float signHeight = 26;
    float signScale = 0.25f;
    PanArea lookArea;  // ground points the view may centre on
    CameraLayout camera;
};

// `name` labels errors.
SceneLayout ParseSceneLayout(const nlohmann::json& json, const std::string& name);
// The built-in layout from the assets folder.
SceneLayout LoadSceneLayout();

}  // namespace content
