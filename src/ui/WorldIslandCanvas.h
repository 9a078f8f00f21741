#pragma once
// The purchase sign of the next island to buy: its price, shown in unit notation, red while
// the player cannot pay it. Only the next island in order shows its sign. A tap on it, when the
// player can pay, opens the island popup; confirming there buys the island.

#include <memory>
#include <string>

#include "economy/Amount.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "ui/WorldUICanvas.h"

namespace engine {
class Text;
}

// What a purchase asks of the game manager, which registers itself here.
class IslandPurchase {
public:
    virtual ~IslandPurchase() = default;
    // The island rises (presentation only: the purchase is committed by the sign's Close).
    virtual void New_World(int num) = 0;
    // The quest hook for a bought island.
    virtual void IslandLevelUp(int num) = 0;
};

class WorldIslandCanvas : public WorldUICanvas {
public:
    static inline IslandPurchase* purchase = nullptr;

    std::int32_t number = 0;  // the island this sign sells
    std::string price = "0";  // decimal, set with the sign
    Amount cost;              // price, parsed when the sign starts
    engine::Text* goldText = nullptr;

    void Start() override;

    // The sign's tap: opens the purchase popup when the player can pay, else nothing.
    void GetButton();
    // Commits the purchase (event, map record, payment) and takes the sign away.
    void Close();

private:
    // Once a second: red while the player's gold is below cost, white otherwise.
    engine::Routine PriceColour();
    void PurchaseDialog();

    std::shared_ptr<engine::Sequence> leave;
};
