/*
 * Turns the touch of a neighbour's edge into hidden meshes and back. OnTriggerEnter queues the
 * edge's tag in collider_List; Enter_Set reads the tag at the front, hides the handle's edges on
 * the side it names and then the neighbour's own edge. meshRenderers and collider_Mesh remember
 * what was touched, and Exit_Set shows those edges again and empties the lists.
 */
#include "editing/Road_Set.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"

// The sides are mirrored: a neighbour's left edge meets the handle's right one, so L_Road gives
// Right.
Road_Set::Set Road_Set::SideOfTag(const std::string& tag) {
    if (tag == kLeftTag) return Set::Right;
    if (tag == kRightTag) return Set::Left;
    if (tag == kUpTag) return Set::Down;
    if (tag == kDownTag) return Set::Up;
    return Set::None;
}

std::vector<engine::MeshRenderer*>& Road_Set::EdgesOf(Set side) {
    static std::vector<engine::MeshRenderer*> none;
    switch (side) {
        case Set::Up:
            return up_Set;
        case Set::Down:
            return down_Set;
        case Set::Right:
            return right_Set;
        case Set::Left:
            return left_Set;
        case Set::None:
            break;
    }
    // Callers get a mutable reference to this shared list, so anything added to it is dropped
    // first.
    none.clear();
    return none;
}

void Road_Set::OnTriggerEnter(engine::Collider* other) {
    if (other->gameObject->layer != engine::LayerMask::NameToLayer(kRoadLayer)) return;
    const std::string& tag = other->gameObject->tag;
    if (std::find(collider_List.begin(), collider_List.end(), tag) == collider_List.end())
        collider_List.push_back(tag);
    Enter_Set(other, false);
    sets.push_back(set);
    collider_Mesh.push_back(other->gameObject->GetComponent<engine::MeshRenderer>());
    // The tag is used up here, so that the next touch finds its own at the front.
    if (!collider_List.empty()) collider_List.erase(collider_List.begin());
}

void Road_Set::Enter_Set(engine::Collider* collider, bool acitve) {
    if (collider_List.empty()) return;
    // An edge without one of the four tags keeps the side found before.
    if (Set side = SideOfTag(collider_List.front()); side != Set::None) set = side;
    for (engine::MeshRenderer* edge : EdgesOf(set)) {
        // A second neighbour on the same side finds these edges listed already; each is kept once.
        if (!edge || std::find(meshRenderers.begin(), meshRenderers.end(), edge) != meshRenderers.end())
            continue;
        meshRenderers.push_back(edge);
        edge->SetEnabled(false);
    }
    if (auto* own = collider->gameObject->GetComponent<engine::MeshRenderer>()) own->SetEnabled(acitve);
}

void Road_Set::Exit_Set() {
    for (engine::MeshRenderer* edge : meshRenderers)
        if (edge) edge->SetEnabled(true);
    for (engine::MeshRenderer* edge : collider_Mesh)
        if (edge) edge->SetEnabled(true);
    sets.clear();
    meshRenderers.clear();
    collider_Mesh.clear();
}

void Road_Set::OnDisable() {
    // A scene being taken down frees the neighbours' edges too: nothing left to show again.
    if (!gameObject->IsDestroyed()) Exit_Set();
}
