#pragma once
// The three ways a reward reaches the player: the current popup closes and coins, hearts or
// tickets fly into the HUD, each crediting its share as it lands. The game manager owns them
// and fills this while its scene lives; the reward boxes pay through it. An empty flow pays
// nothing (logged by the caller).

#include <functional>
#include <string>

struct RewardFlows {
    std::function<void(const std::string& gold)> gold;  // five coins of gold / 5
    std::function<void(int happiness)> happiness;       // five hearts of happiness / 5
    std::function<void(int ticket)> ticket;             // one ticket coin per ticket
};
