#pragma once
// The production houses as kits of named pieces grouped into level stages, so that a house
// can show its base, grow stage by stage (drop, grow or pop each piece in), merge what is
// shown into one mesh, and light its night pieces after dusk.
//
// Stage 0 is the base (shown from level 1); stage s = 1..kStageCount is the group shown from
// level 10 * s; kLandmarkStage is the landmark, shown from the last stage on. Pieces stand on
// their base at height 0 (a drop lands them there, a grow raises them from it) and are
// placed relative to the house's root at the island's centre, turned to face the game's
// camera (which looks from -x, +z).
//
// A night piece glows (its mesh is drawn emissive) and may carry a lamp. It is built as an
// object without a mesh of its own, its lamp on it and its glowing mesh on a child, so that
// merging sends it to the night group instead of into the house's mesh.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace content {

enum class HouseKind { Wood, Stone, Fish, Milk, Farm };
inline constexpr HouseKind kHouseKinds[] = {HouseKind::Wood, HouseKind::Stone, HouseKind::Fish,
                                            HouseKind::Milk, HouseKind::Farm};

inline constexpr int kStageCount = 5;
inline constexpr int kLandmarkStage = kStageCount + 1;

struct PieceLamp {
    engine::Color color;
    float intensity = 1;
    float range = 10;
    engine::Vector3 offset;  // from the piece's origin
};

struct HousePiece {
    std::string name;
    int stage = 0;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale{1, 1, 1};
    bool night = false;
    std::optional<PieceLamp> lamp;
};

// Where a worker's spot goes (a tree, a rock, a fishing spot, a cow, a field) and which way
// it faces, relative to the house's root.
struct WorkSpot {
    engine::Vector3 position;
    float yaw = 0;
};

struct HouseKit {
    HouseKind kind = HouseKind::Wood;
    std::string name;
    std::vector<HousePiece> pieces;
    // Five spots, one per minion, clear of every piece.
    std::vector<WorkSpot> workSpots;
    // Where the workers come out and go home: in front of the door.
    engine::Vector3 homePoint;
    // What the camera looks at for a milestone.
    engine::Vector3 center;

    std::vector<const HousePiece*> Stage(int stage) const;
};

HouseKit BuildHouseKit(HouseKind kind);
const char* HouseKindName(HouseKind kind);

}  // namespace content
