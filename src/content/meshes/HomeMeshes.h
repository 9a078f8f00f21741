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
// The door itself, hung on its left edge at the origin; it stands at HomeDoorHinge() of the
// house, and turning it about +y by a positive angle swings it out towards the doorstep.
engine::Mesh HomeDoorMesh();
engine::Vector3 HomeDoorHinge();
// The little lantern by the door: where its glass (a LampGlobe) and its light go.
engine::Vector3 HomePorchLampPosition();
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

// A round paved square of that radius, flat on the grass.
engine::Mesh PlazaMesh(float radius);
// A stone fountain of about that radius: a basin of water, a column and a bowl on top.
engine::Mesh FountainMesh(float radius);
// Flat stepping slabs along z, that long.
engine::Mesh PathMesh(float length);
// A bed of flowers of about that radius inside a ring of pebbles.
engine::Mesh FlowerBedMesh(float radius, std::uint32_t seed);

// The faint mark on the grass where garbage may appear.
engine::Mesh GarbageSpotMesh();

}  // namespace content
