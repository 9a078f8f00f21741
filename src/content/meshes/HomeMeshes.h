#pragma once
// The home island's pieces: the villagers' house with its big door, benches, lamp posts,
// flower beds and the marks where garbage turns up. All stand on their base, fronts to -z.

#include <cstdint>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace content {

// The villagers' home: a two-storey cottage with a wide front door (villagers come and go
// through it, at doorstep HomeDoorstep()).
engine::Mesh HomeHouseMesh();
engine::Vector3 HomeDoorstep();
// Its windows' night glow, as one piece (draw it emissive).
engine::Mesh HomeHouseWindowsLit();

// A park bench seating two, facing -z; villagers sit at BenchSeat(0|1).
engine::Mesh BenchMesh();
engine::Vector3 BenchSeat(int place);

// A street lamp; its globe (LampGlobeMesh) and light go at LampPostLightHeight().
engine::Mesh LampPostMesh();
float LampPostLightHeight();
engine::Mesh LampGlobeMesh();

// A small bed of flowers; count clumps of mixed colours.
engine::Mesh FlowersMesh(int count, std::uint32_t seed);

// The faint mark on the grass where garbage may appear.
engine::Mesh GarbageSpotMesh();

}  // namespace content
