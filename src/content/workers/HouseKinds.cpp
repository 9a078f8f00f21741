/*
 * Picks the Builder component that makes a house object one of the production kinds, and builds
 * the extra land that only a quarry has. The Builder from AddHouseKind can go straight to
 * BuildChildLand, which checks its real type and does nothing for other kinds. The land is left
 * inactive, and the quarry reaches it through childLand.
 */
#include "content/workers/HouseKinds.h"

#include <cmath>
#include <memory>

#include "content/meshes/IslandMeshes.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "production/Builder_Farm.h"
#include "production/Builder_Fish.h"
#include "production/Builder_Milk.h"
#include "production/Builder_Stone.h"
#include "production/Builder_Wood.h"

namespace content::workers {

namespace {

// Out past the quarry's far side, away from the bridge to the home island; it waits this far
// down, under the sea, until level 30 raises it.
constexpr float kChildLandShare = 1.25f;
constexpr float kChildLandDepth = -14;

}  // namespace

Builder* AddHouseKind(engine::GameObject* house, HouseKind kind) {
    switch (kind) {
        case HouseKind::Wood:
            return house->AddComponent<Builder_Wood>();
        case HouseKind::Stone:
            return house->AddComponent<Builder_Stone>();
        case HouseKind::Fish:
            return house->AddComponent<Builder_Fish>();
        case HouseKind::Milk:
            return house->AddComponent<Builder_Milk>();
        case HouseKind::Farm:
            return house->AddComponent<Builder_Farm>();
    }
    // Reached only by a value that no case matches; such a house becomes a wood one, so the result
    // isn't null for want of a kind.
    return house->AddComponent<Builder_Wood>();
}

// Each call makes a new land and overwrites childLand, so call it once per quarry.
void BuildChildLand(Builder* house, engine::Transform* island, float radius) {
    // The cast gives null for another kind and for a null house, so both leave before anything is
    // created.
    auto* quarry = dynamic_cast<Builder_Stone*>(house);  // the scene's build, once
    if (!quarry) return;
    const float size = radius * 0.36f;
    engine::GameObject* land = engine::GameObject::Create("Child Land", island);
    // Towards the outer sea: the quarry's island lies at the map's west.
    const engine::Vector3 out = engine::Vector3{-1, 0, -0.35f}.Normalized() * (radius * kChildLandShare);
    // With radius 40, out is about (-47.2, 0, -16.5), so the centre lies 50 from the island's own
    // centre, and size is 14.4.
    land->transform()->SetLocalPosition({out.x, kChildLandDepth, out.z});
    land->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(IslandMesh(size, 907)))
        ->castShadows = false;
    // Steps of 2.1 radians, close to a third of a turn, spread the three rocks round the middle at
    // 0.45 of size.
    for (int i = 0; i < 3; ++i) {
        const float a = 2.1f * static_cast<float>(i);
        engine::GameObject* rock = engine::GameObject::Create("Child Rock", land->transform());
        rock->transform()->SetLocalPosition({std::cos(a) * size * 0.45f, 0, std::sin(a) * size * 0.45f});
        rock->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(
            Rock(2.5f + static_cast<float>(i), 911 + static_cast<std::uint32_t>(i))));
    }
    // The navigation surfaces bake from this layer. A negative index means the name is unknown,
    // and the land then keeps its default layer.
    const int layer = engine::LayerMask::NameToLayer(GameManager::kHumunSurfaceLayer);
    if (layer >= 0) land->layer = layer;
    land->SetActive(false);
    quarry->childLand = land->transform();
}

}  // namespace content::workers
