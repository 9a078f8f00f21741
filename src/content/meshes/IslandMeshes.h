#pragma once
// The islands, what grows on them, and what joins and sells them. Heights: an island's grass is at y = 0 of
// the island, its beach runs down to the water at kSeaLevel, its rocks reach far below (they show while the
// island rises out of the sea). Everything stands on its base at y = 0.

#include <cstdint>

#include "engine/Mesh.h"

namespace content {

// The water's height relative to a raised island's grass; the renderer's sea level.
inline constexpr float kSeaLevel = -1.5f;

// A round-ish, irregular island of about that radius: grassy top, sandy beach ring, a shelf
// under the water and a rocky underside. The grass covers about 0.85 of the radius.
engine::Mesh IslandMesh(float radius, std::uint32_t seed);
// The radius of its flat grass at angle degrees (0 along +x, 90 along +z): where things can stand.
float IslandGrassRadius(float radius, std::uint32_t seed, float degrees);

// A wooden bridge of planks between rails, running along z from -length/2 to length/2, its
// deck at the grass's height; its piers reach down into the water.
engine::Mesh BridgeMesh(float length);
inline constexpr float kBridgeWidth = 5;

// The sign that offers the next island for sale: a post and a board whose face (towards -z)
// carries the price label.
engine::Mesh PurchaseSignMesh();
// Where the board's face is, for the label: its centre.
engine::Vector3 PurchaseSignBoardCentre();

// A pine of about that height: stacked cones on a short trunk.
engine::Mesh PineTree(float height, std::uint32_t seed);
// A leafy tree: a cluster of faceted balls on a trunk.
engine::Mesh RoundTree(float height, std::uint32_t seed);
// A woodcutter's tree in two parts: the stump stays, the top (its base at the cut) falls.
engine::Mesh TreeStump(float height);
engine::Mesh TreeTop(float height, std::uint32_t seed);
// A bush: two or three low balls.
engine::Mesh Bush(float size, std::uint32_t seed);
// A grey boulder of about that size, half sunk in the ground.
engine::Mesh Rock(float size, std::uint32_t seed);

}  // namespace content
