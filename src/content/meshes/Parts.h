#pragma once
// Building blocks shared by the house kits and the home island: cottages, fences, piles and
// barrels. Each returns a mesh standing on its base at the origin, its front towards -z.

#include <cstdint>
#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "engine/Mesh.h"

namespace content::parts {

struct CottageStyle {
    float width = 9;  // along x
    float depth = 7;  // along z
    float wallHeight = 4.5f;
    float roofHeight = 3.5f;
    Color wall;
    Color roof;
    Color trim;
    Color door;
    bool logWalls = false;  // stacked logs with crossed corners, for the woodcutter
    bool chimney = false;
    bool sideWindows = true;
    float doorOffset = 0;  // along x from the middle of the front
};

// A window as the night sees it: the centre of its pane and the way it faces.
struct Window {
    Vector3 centre;
    float yaw = 0;
};

struct Cottage {
    engine::Mesh mesh;
    std::vector<Window> windows;
    Vector3 doorstep;  // in front of the door, on the ground
};

Cottage BuildCottage(const CottageStyle& style, std::uint32_t seed);
// The warm pane that covers a window at night (draw it emissive), centred on its origin.
engine::Mesh WindowGlow();

struct BarnStyle {
    float width = 10;
    float depth = 8;
    float wallHeight = 6;
    float roofHeight = 4.5f;
    Color wall;
    Color roof;
    Color trim;
};
// A barn: big crossed doors on the front, a hay-loft hatch above them, a roof to the eaves.
Cottage BuildBarn(const BarnStyle& style, std::uint32_t seed);

enum class FenceStyle { Picket, Paddock, Rope, Stone };
// A run of fence along x from -length/2 to length/2, a post at each end.
engine::Mesh FenceSegment(float length, FenceStyle style);

engine::Mesh LogPile(int bottomRow, std::uint32_t seed);
engine::Mesh Barrel(Color hoops);
engine::Mesh Crate(float size);
engine::Mesh HayBale();
engine::Mesh MilkCan();
engine::Mesh Flag(Color cloth, float height);
// A post lantern: its glass lights at night (the lamp piece goes at LanternLightHeight()).
engine::Mesh LanternPost(float height);
float LanternLightHeight(float height);
// The glowing globe of a lantern or lamp, centred on its origin.
engine::Mesh LampGlobe(float radius);

// Adds a log lying along x, centred at the place.
void AddLog(MeshBuilder& b, float length, float radius, const Place& at);

}  // namespace content::parts
