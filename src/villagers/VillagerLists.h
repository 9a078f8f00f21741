#pragma once
// The game manager's lists of villagers and free seats. They live here, under the game
// manager, so that villagers and benches can reach them; the game manager's Components derive
// from this record and register it while the scene lives.

#include <vector>

class Human;
class Interaction;

struct VillagerLists {
    static inline VillagerLists* instance = nullptr;

    std::vector<Human*> human;               // every villager alive, in spawn order
    std::vector<Interaction*> chiar_List;    // the free seats; order carries no meaning

    // The last villager in the list that is wandering (free for a job), or nullptr.
    Human* HumanSearch() const;
    void RemoveSeat(Interaction* seat);
};
