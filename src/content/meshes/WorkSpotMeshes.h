#pragma once
// What the minions work at: the miner's rock, the milker's cow, the farmer's field and its
// crop, the fisher's float and catch. (The woodcutter's tree is TreeStump + TreeTop.) Each
// stands on its base, front to -z; the crop grows by scaling its height from 0 to 1.

#include <cstdint>

#include "engine/Mesh.h"

namespace content {

engine::Mesh MiningRockMesh(std::uint32_t seed);
engine::Mesh CowMesh(std::uint32_t seed);
// A square bed of tilled soil, about 6 units a side.
engine::Mesh FieldPlotMesh();
// The crop on a field plot: rows of golden wheat, full grown at scale 1.
engine::Mesh WheatMesh();
// A red and white float bobbing on the water, its base at the waterline.
engine::Mesh FishingFloatMesh();
// The catch on the hook, its nose along +x.
engine::Mesh FishMesh();

}  // namespace content
