/*
 * Lays one road piece for each paid confirmation: the sensor's findings are copied, the
 * neighbours' touching edges are switched off, the new piece opens its matching sides, then the
 * handle and cameras step on. It calls Pay directly, not MayCreate, so tint and ground contact do
 * not matter.
 */
#include "editing/Create_Road.h"

#include "editing/Instance_Road.h"
#include "editing/Road_Set.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/TweenShortcuts.h"

void Create_Road::Create() {
    copy_Finder = nullptr;
    // Checked before Pay, so a handle without a sensor costs nothing.
    if (!current_Road) {
        engine::LogError("road handle: no neighbour sensor; nothing is laid");
        return;
    }
    if (!Pay()) return;
    engine::GameObject* piece = Instantiate();
    copy_Finder = piece;
    if (!piece) return;
    // Taken before the neighbours' edges go: switching them off ends their contacts at once,
    // which empties the sensor.
    const std::vector<Road_Set::Set> joined = current_Road->sets;
    const std::vector<engine::MeshRenderer*> touching = current_Road->collider_Mesh;
    for (engine::MeshRenderer* edge : touching)
        if (edge) edge->gameObject->SetActive(false);
    if (auto* road = piece->GetComponent<Instance_Road>()) {
        for (Road_Set::Set side : joined) road->Delete_Road(side);
        road->Check();
    } else {
        engine::LogError("road handle: \"" + origin_Template + "\" is no road piece");
    }
    // With nextGridPosition 2, a handle at z 10 moves to z 8, and each camera that is set shifts
    // by the same 2.
    transform()->SetPosition(transform()->position() - engine::Vector3{0, 0, nextGridPosition});
    if (targetCamera)
        targetCamera->SetPosition(targetCamera->position() - engine::Vector3{0, 0, nextGridPosition});
    if (mainCamera) engine::DOMoveZ(mainCamera, mainCamera->position().z - nextGridPosition, kFollowTime);
    current_Road->Reset_Tile();
    if (rules && rules->rebuildVillagerSurface) rules->rebuildVillagerSurface();
    Tell(piece);
}
