#pragma once
// The things build mode places, as templates under "Build/<name>", and the ghost models their
// handles show. A decoration is its model on the "Building" layer with a box round it (a bench
// also seats villagers); a road piece is a tile of paving with a curb on each side (trigger
// edges on the "Road" layer, tagged by side), four corner fillers waiting to be lit and four
// pillars reaching into the sea; a house is a production house of its island's kind, started
// once it stands.

#include <string>

#include "content/build/BuildCatalogue.h"
#include "content/scene/SceneLayout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The item's look without any behaviour, standing at the origin of a new child of parent.
engine::GameObject* BuildItemModel(const BuildItem& item, engine::Transform* parent);

// Registers every item's template. Houses take the island of their kind from the layout.
void RegisterBuildTemplates(const BuildCatalogue& catalogue, const SceneLayout& layout);

// The island number of a house kind in the layout; -1 when no island has it.
int IslandOfKind(const SceneLayout& layout, HouseKind kind);

// Fits a box collider (added to object) round the renderers below it, in object's space.
void FitBoxToModel(engine::GameObject* object, float minHeight);

}  // namespace content
