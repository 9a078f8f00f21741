#pragma once
// Each island's special item, the extra building bought at house level 50: the woodcutter's
// sawmill, the quarry's stone crusher, the fishery's lighthouse, the farm's windmill and the
// dairy's cheese cellar. It stands clear of the kit's pieces, work spots and bridges, turned to
// the camera like the kit, in the house's space.

#include <optional>

#include "content/meshes/HouseKit.h"
#include "engine/Mesh.h"

namespace content {

struct SpecialItem {
    engine::Mesh mesh;  // named after the item, at the kits' scale
    engine::Vector3 position;
    float yaw = 0;
    // A lamp that the night lights (the lighthouse's beacon), and its glass, from the item's origin.
    std::optional<PieceLamp> lamp;
    float lampGlass = 0;  // the glass's radius
};

SpecialItem BuildSpecialItem(HouseKind kind);

}  // namespace content
