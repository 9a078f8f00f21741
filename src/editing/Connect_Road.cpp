/*
 * Copies colour and emissive from a touching road piece to the connector, then switches that piece
 * off, even when either renderer is missing; objects on other layers are ignored.
 */
#include "editing/Connect_Road.h"

#include "editing/Road_Set.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"

void Connect_Road::OnTriggerEnter(engine::Collider* other) {
    if (other->gameObject->layer != engine::LayerMask::NameToLayer(Road_Set::kRoadLayer)) return;
    auto* edge = other->gameObject->GetComponent<engine::MeshRenderer>();
    if (connect_Road && edge) {
        connect_Road->color = edge->color;
        connect_Road->emissive = edge->emissive;
    }
    other->gameObject->SetActive(false);
}
