#include "app/AutoplayThrift.h"

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "economy/scene/GameManager.h"
#include "production/Builder.h"
#include "ui/WorldIslandCanvas.h"

namespace app::thrift {

bool WorthUpgrading(const Purse& purse, const Amount& cost, const Amount& yieldGain, int seconds) {
    if (!purse.nextIsland) return true;
    if (yieldGain <= Amount(0) || seconds < 1) return false;
    const Amount stillToSave = *purse.nextIsland - purse.gold;
    // The gain is yieldGain / seconds a second; cost / gain seconds to pay back, against
    // stillToSave / (perSecond + gain) to the island, multiplied out so that whole numbers
    // compare exactly.
    return cost * (purse.perSecond * Amount(seconds) + yieldGain) < stillToSave * yieldGain;
}

bool CanSpareForLooks(const Purse& purse, const Amount& price) {
    if (!purse.nextIsland) return true;
    return !(purse.perSecond * Amount(kLooksSeconds) < price) || !(purse.gold - price < *purse.nextIsland);
}

bool CanSpareForLooks(const std::string& price) {
    const auto amount = Amount::TryParse(price);
    return amount && CanSpareForLooks(CurrentPurse(), *amount);
}

namespace {

// The price of the island on sale, when there is one.
std::optional<Amount> NextIslandPrice(const LoadManager& records) {
    const GameManager* manager = GameManager::instance;
    const int owned = records.mapData.island.Count();
    if (manager && owned < static_cast<int>(manager->island.size()))
        if (const WorldIslandCanvas* sign = manager->island[static_cast<std::size_t>(owned)].canvas)
            return Amount::TryParse(sign->price);  // its cost is parsed only once it starts
    return std::nullopt;
}

}  // namespace

Purse CurrentPurse() {
    Purse purse;
    const LoadManager* records = LoadManager::instance;
    if (!records) return purse;
    purse.gold = records->player.resource.current_Gold;
    // Counted afresh: the record's own figure waits for the next upgrade after a minion or a bonus.
    PlayerData::Resource sum;
    records->mapData.island.RecomputeSeconds(sum);
    purse.perSecond = sum.second_Gold;
    purse.nextIsland = NextIslandPrice(*records);
    return purse;
}

bool WorthUpgradingIsland(int number) {
    if (!LoadManager::instance) return false;
    const MapData::Island& islands = LoadManager::instance->mapData.island;
    if (!islands.Owns(number)) return false;
    const auto i = static_cast<std::size_t>(number);
    const std::int32_t divisor = CSVReader::balance.Int(i, "BALANCE");
    const auto seconds = TruncatedSeconds(islands.resourceTime[i]);
    if (divisor < 1 || !seconds) return false;
    // Nothing left to save for: WorthUpgrading says yes whatever the figures, so none is worked out.
    if (!NextIslandPrice(*LoadManager::instance)) return true;
    const Amount yieldGain = Amount::Parse(islands.gold[i]) / Amount(divisor);
    return WorthUpgrading(CurrentPurse(), Amount::Parse(islands.cost[i]), yieldGain, *seconds);
}

bool WorthTheCard() {
    const GameManager* manager = GameManager::instance;
    if (!manager) return false;
    const Builder* cheapest = nullptr;
    for (const Builder* house : manager->components.getBuilders)
        if (house && (!cheapest || house->info.upgrade < cheapest->info.upgrade)) cheapest = house;
    return cheapest && WorthUpgradingIsland(cheapest->info.islandNumber);
}

}  // namespace app::thrift
