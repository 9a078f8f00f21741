#include "villagers/Chair.h"

#include "villagers/VillagerLists.h"

void Chair::Awake() {
    if (VillagerLists::instance) VillagerLists::instance->chiar_List.push_back(this);
}

// A bench that goes (a scene unloading) must not stay drawable.
void Chair::OnDestroy() {
    if (VillagerLists::instance) VillagerLists::instance->RemoveSeat(this);
}
