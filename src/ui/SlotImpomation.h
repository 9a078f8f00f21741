#pragma once
// One item slot of the build menu: the item's price, how many are built out of how many are
// allowed, and a create button that is enabled while the player can pay.

#include <cstdint>
#include <optional>
#include <string>

#include "economy/Amount.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// One build-menu item's numbers. Changed in memory only: a new game starts from these values.
struct SlotData {
    std::string price = "0";   // decimal
    std::int32_t balance = 1;  // price multiplier per item built
    std::int32_t current = 0;  // items built
    std::int32_t maximum = 0;  // items allowed
};

class SlotImpomation : public engine::Component {
public:
    SlotData* slotData = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* countText = nullptr;
    engine::Button* createButton = nullptr;

    void OnEnable() override { Impomation(); }
    void OnDisable() override { Disable(); }

    // Price and count from the data; the affordability check runs while items are left.
    void Impomation();
    void Disable();
    // One more built: the next one costs price x balance.
    void CreateObject();

    const Amount& price() const { return currentPrice; }
    bool Checking() const { return check.has_value(); }

private:
    engine::Routine Affordability();

    Amount currentPrice;
    std::optional<engine::RoutineHandle> check;
};
