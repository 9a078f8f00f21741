#pragma once
// The pieces of build mode: a square road tile in parts (paving, curbs along its sides, corner
// fillers and the pillars that carry it over the water), a well, and the footprint pad a
// placement handle is tinted on. All stand on their base at the origin.

#include "engine/Mesh.h"

namespace content {

// A road tile is kRoadTile square; its curbs are kCurbWidth wide, inside the tile's edge.
inline constexpr float kRoadTile = 4;
inline constexpr float kCurbWidth = 0.42f;
inline constexpr float kCurbHeight = 0.34f;
inline constexpr float kPavingHeight = 0.12f;
// From the deck down into the deep water.
inline constexpr float kPillarDepth = 7;

// The paving of one tile, its top at kPavingHeight.
engine::Mesh RoadPavingMesh();
// A curb along x, as long as the tile, kCurbWidth deep (z from -width/2 to width/2).
engine::Mesh RoadCurbMesh();
// The block that fills an inner corner, kCurbWidth square, centred on its origin.
engine::Mesh RoadCornerMesh();
// A square post from the deck down kPillarDepth, its top at the origin.
engine::Mesh RoadPillarMesh();

// A stone well with a little roof and a bucket.
engine::Mesh WellMesh();
// A low stone wall along x, that long.
engine::Mesh StoneWallMesh(float length);
// A flat rounded pad of that size (x by z), white, for a handle to tint.
engine::Mesh FootprintPadMesh(float width, float depth);

}  // namespace content
