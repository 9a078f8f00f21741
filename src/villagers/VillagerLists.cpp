/*
 * Searches the villagers by their current state, later matches replacing earlier ones, and removes
 * a seat wherever it is listed.
 */
#include "villagers/VillagerLists.h"

#include <algorithm>

#include "villagers/Human.h"

Human* VillagerLists::HumanSearch() const {
    Human* found = nullptr;
    for (Human* villager : human)
        if (villager && villager->state == Human::State::MOVE) found = villager;
    return found;
}

void VillagerLists::RemoveSeat(Interaction* seat) {
    chiar_List.erase(std::remove(chiar_List.begin(), chiar_List.end(), seat), chiar_List.end());
}
