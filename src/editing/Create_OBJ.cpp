#include "editing/Create_OBJ.h"

#include <vector>

#include "economy/PublicManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Resources.h"

using engine::Vector3;

void Create_OBJ::Rotation() {
    if (!building) return;
    engine::Transform* model = building->transform();
    model->SetLocalEulerAngles(model->localEulerAngles() + Vector3{0, 90, 0});
    // The overlap box has no rotation of its own: it turns with the model by swapping its sides.
    if (boxCollider) {
        const Vector3 size = boxCollider->size, center = boxCollider->center;
        boxCollider->size = {size.z, size.y, size.x};
        boxCollider->center = {center.z, center.y, -center.x};
    }
}

void Create_OBJ::OnEnable() {
    // Shown anew (a slot pressed): off the ground until a contact says otherwise.
    isCreate = true;
    groundContacts = 0;
    SetTint(disableColor);
}

void Create_OBJ::Update() {
    OverlapBox();
}

void Create_OBJ::OnTriggerEnter(engine::Collider* other) {
    if (other->gameObject->tag != kGroundTag) return;
    ++groundContacts;
    SetTint(engine::Color::white());
    isCreate = false;
    // Contacts come after the frame's overlap test: a handle landing on a house stays tinted.
    OverlapBox();
}

void Create_OBJ::OnTriggerExit(engine::Collider* other) {
    if (other->gameObject->tag != kGroundTag) return;
    if (groundContacts > 0 && --groundContacts > 0) return;
    SetTint(disableColor);
    isCreate = true;
}

void Create_OBJ::OverlapBox() {
    if (!boxCollider) return;
    const Vector3 half = boxCollider->size * 0.5f;
    // Round the footprint where it stands: a model need not be centred on its handle.
    std::vector<engine::Collider*> found =
        engine::Physics::OverlapBox(transform()->position() + boxCollider->center, half,
                                    engine::Quaternion::identity(), overlabBox_layerMask);
    if (found.empty()) {
        if (!isCreate) SetTint(engine::Color::white());
        return;
    }
    const int buildingLayer = engine::LayerMask::NameToLayer(kBuildingLayer);
    for (const engine::Collider* c : found)
        if (c->gameObject->layer == buildingLayer) {
            SetTint(disableColor);
            return;
        }
}

bool Create_OBJ::ShowsValid() const {
    return meshRenderer && !(meshRenderer->color == disableColor);
}

void Create_OBJ::SetTint(engine::Color color) {
    if (meshRenderer) meshRenderer->color = color;
}

bool Create_OBJ::Pay() {
    return !rules || !rules->pay || rules->pay(*this);
}

bool Create_OBJ::MayCreate() {
    copy_Finder = nullptr;
    if (isCreate || !ShowsValid()) return false;
    return Pay();
}

void Create_OBJ::Create() {
    if (MayCreate()) PlaceCopy();
}

engine::GameObject* Create_OBJ::Instantiate() {
    engine::GameObject* copy = engine::Resources::Instantiate(origin_Template, create_setParent);
    if (!copy) {
        engine::LogError("placement: no template \"" + origin_Template + "\" to build");
        return nullptr;
    }
    copy->transform()->SetPosition(transform()->position());
    copy->transform()->SetLocalRotation(building ? building->transform()->localRotation()
                                                 : engine::Quaternion::identity());
    return copy;
}

engine::GameObject* Create_OBJ::PlaceCopy() {
    engine::GameObject* copy = Instantiate();
    copy_Finder = copy;
    if (!copy) return nullptr;
    // Told while the copy still stands at full size: the pop starts from a flat copy, and a
    // house merges its pieces into one mesh as it starts, which a flat copy would flatten.
    Tell(copy);
    transform()->SetPosition(transform()->position() + Vector3{nextGridPosition, 0, 0});
    PublicManager::PingPongSizeEffect(copy);
    OverlapBox();
    return copy;
}

void Create_OBJ::Tell(engine::GameObject* copy) {
    if (copy && rules && rules->placed) rules->placed(*this, copy);
}
