#pragma once
// The game's events that later systems count (the quest chain). The game manager's counting
// hooks raise them; whoever counts subscribes here, below the game manager.

#include "engine/Events.h"

struct GameEvents {
    engine::Action<int> islandEvent;  // an island's event, by quest type
    engine::Action<int> minionEvent;  // a minion bought, by quest type
    engine::Action<> garbageEvent;    // a piece of garbage picked up and paid
};
