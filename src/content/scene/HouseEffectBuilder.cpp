/*
 * Makes the objects of a house kit and hands their groups to a House_Effect placed on the model's
 * own object. BuildHouseEffect creates the groups in turn; StageGroup fills each one from a kit
 * stage through AddPiece, which gives a piece either a renderer or, at night, glow and lamp
 * children. Two switches, on group and piece, decide together what can be seen.
 */
#include "content/scene/HouseEffectBuilder.h"

#include <string>

#include <algorithm>

#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "production/House_Effect.h"

namespace content {

namespace {

engine::GameObject* HiddenGroup(const std::string& name, engine::Transform* parent) {
    engine::GameObject* group = engine::GameObject::Create(name, parent);
    group->SetActive(false);
    return group;
}

void AddNightParts(engine::GameObject* piece, const HousePiece& kitPiece) {
    // Mesh and lamp are independent, so a night piece may bring a glow, a light or both. As
    // children they move with the piece when it changes parent.
    if (kitPiece.mesh) {
        engine::GameObject* glow = engine::GameObject::Create(kitPiece.name + " Glow", piece->transform());
        glow->AddComponent<engine::MeshRenderer>(kitPiece.mesh)->emissive = true;
    }
    if (kitPiece.lamp) {
        engine::GameObject* lamp = engine::GameObject::Create(kitPiece.name + " Lamp", piece->transform());
        lamp->transform()->SetLocalPosition(kitPiece.lamp->offset);
        auto* light = lamp->AddComponent<engine::Light>(engine::LightType::Point);
        light->color = kitPiece.lamp->color;
        light->intensity = kitPiece.lamp->intensity;
        light->range = kitPiece.lamp->range;
    }
}

engine::GameObject* AddPiece(const HousePiece& kitPiece, engine::Transform* group, bool shown) {
    engine::GameObject* piece = engine::GameObject::Create(kitPiece.name, group);
    engine::Transform* t = piece->transform();
    t->SetLocalPosition(kitPiece.position);
    t->SetLocalRotation(kitPiece.rotation);
    t->SetLocalScale(kitPiece.scale);
    if (kitPiece.night)
        AddNightParts(piece, kitPiece);
    else
        piece->AddComponent<engine::MeshRenderer>(kitPiece.mesh);
    // A piece shows only when its group is on too. Showing a level's group therefore reveals
    // nothing until its pieces are switched on, while the landmark's pieces appear with their
    // group.
    piece->SetActive(shown);
    return piece;
}

engine::Transform* StageGroup(const HouseKit& kit, int stage, const std::string& name,
                              engine::Transform* model, bool piecesShown) {
    engine::GameObject* group = HiddenGroup(name, model);
    for (const HousePiece* piece : kit.Stage(stage)) AddPiece(*piece, group->transform(), piecesShown);
    return group->transform();
}

}  // namespace

House_Effect* BuildHouseEffect(engine::Transform* model, const HouseKit& kit) {
    auto* effect = model->gameObject->AddComponent<House_Effect>();
    effect->obj = StageGroup(kit, 0, "Base", model, false);
    // Stage n lands in level[n - 1], since stage 0 is the base.
    for (int stage = 1; stage <= kStageCount; ++stage)
        effect->level.push_back(StageGroup(kit, stage, "Level " + std::to_string(stage), model, false));
    effect->landMark = StageGroup(kit, kLandmarkStage, "Landmark", model, true);
    effect->pm = HiddenGroup("Night", model);
    // If the layer name is not registered, the lookup is negative and the max below makes it layer
    // 0.
    engine::GameObject* holder = engine::GameObject::Create("Combined Mesh", model);
    // The merged house is ground and walls to the walking surfaces.
    holder->layer = std::max(0, engine::LayerMask::NameToLayer(GameManager::kHumunSurfaceLayer));
    effect->combineMesh = holder->AddComponent<engine::MeshRenderer>();
    return effect;
}

}  // namespace content
