#pragma once
// Turns a house kit into the objects its House_Effect works on, under the house model's root
// (the object the house bounces, at the island's centre):
//
//   model
//   ├── Base          obj: the kit's stage 0, hidden until loaded or grown in
//   ├── Level 1 .. 5  level[0..4]: hidden, and so is each piece until its stage shows it
//   ├── Landmark      landMark: hidden; its pieces show with it
//   ├── Night         pm: hidden (day); receives the night pieces when they are merged
//   └── Combined Mesh combineMesh: the holder, at the model's origin, empty until a merge
//
// A mesh piece is an object with a renderer of the kit's shared mesh. A night piece has no
// renderer of its own, so that merging sends it to the night group: its glow (drawn emissive)
// and its lamp are children.

#include "content/meshes/HouseKit.h"

namespace engine {
class Transform;
}

class House_Effect;

namespace content {

// Adds the House_Effect to model's object and builds its groups from the kit.
House_Effect* BuildHouseEffect(engine::Transform* model, const HouseKit& kit);

}  // namespace content
