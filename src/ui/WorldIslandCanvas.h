#pragma once
// The purchase sign of the next island to buy: its price, shown in unit notation, red while
// the player cannot pay it. Only the next island in order shows its sign.

#include <string>

#include "economy/Amount.h"
#include "engine/Routine.h"
#include "ui/WorldUICanvas.h"

namespace engine {
class Text;
}

class WorldIslandCanvas : public WorldUICanvas {
public:
    std::int32_t number = 0;  // the island this sign sells
    std::string price = "0";  // decimal, set with the sign
    Amount cost;              // price, parsed when the sign starts
    engine::Text* goldText = nullptr;

    void Start() override;

private:
    // Once a second: red while the player's gold is below cost, white otherwise.
    engine::Routine PriceColour();
};
