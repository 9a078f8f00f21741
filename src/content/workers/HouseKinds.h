#pragma once
// The five house kinds on the scene's islands, and what only the quarry has: the small extra
// island beside it that rises at level 30.

#include "content/meshes/HouseKit.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Builder;

namespace content::workers {

// Adds the house component of the kind to the house object.
Builder* AddHouseKind(engine::GameObject* house, HouseKind kind);
// The quarry's extra island: built hidden under the sea beside the island, given to the house
// when it is a quarry. island is the island's object group, radius its size.
void BuildChildLand(Builder* house, engine::Transform* island, float radius);

}  // namespace content::workers
