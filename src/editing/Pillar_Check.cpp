/*
 * Deactivates, rather than destroys, the object of a touching pillar collider.
 */
#include "editing/Pillar_Check.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"

void Pillar_Check::OnTriggerEnter(engine::Collider* other) {
    if (other->gameObject->tag == kPillarTag) other->gameObject->SetActive(false);
}
