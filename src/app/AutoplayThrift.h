#pragma once
// How the autoplayer spends gold while the next island is still to be bought, as a thrifty
// player would: an upgrade only when it pays for itself before the island could be afforded
// anyway, and looks (build-mode decorations) only from a few seconds' income. Once every island
// is owned, anything affordable goes.

#include <optional>
#include <string>

#include "economy/Amount.h"

namespace app::thrift {

// What the choice rests on, read from the records: the gold in hand, the income the owned
// islands make together, and the next island's price (none once every island is owned).
struct Purse {
    Amount gold;
    Amount perSecond;
    std::optional<Amount> nextIsland;
};

// An upgrade of `cost` that adds `yieldGain` to a cycle of `seconds` is worth it when it pays
// for itself before the island could be bought at the raised income: buying it then brings the
// island sooner than saving straight for it.
bool WorthUpgrading(const Purse& purse, const Amount& cost, const Amount& yieldGain, int seconds);
// Gold that buys nothing back (a decoration) is spent only when it is at most kLooksSeconds of
// income, or when no island is left to save for.
bool CanSpareForLooks(const Purse& purse, const Amount& price);
inline constexpr int kLooksSeconds = 20;
// The same for the game being played, with the price as decimal text.
bool CanSpareForLooks(const std::string& price);

// The purse of the game being played (the records and the purchase sign on sale).
Purse CurrentPurse();
// Whether the next upgrade of island `number` is worth buying now.
bool WorthUpgradingIsland(int number);
// Whether the quick-upgrade card's offer (the cheapest house upgrade) is worth buying now.
bool WorthTheCard();

}  // namespace app::thrift
