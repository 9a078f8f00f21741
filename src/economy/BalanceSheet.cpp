#include "economy/BalanceSheet.h"

#include <ostream>

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/MapData.h"

void WriteBalanceSheet(std::ostream& out, int levels) {
    if (CSVReader::balance.empty()) CSVReader::balance = CSVReader::Read("Balance");

    // Islands are bought in order, so the scratch record buys them all first. It has no HUD and
    // no houses; its upgrades recompute gold per second into a scratch resource.
    PlayerData::Resource totals;
    MapData scratch;
    scratch.island.player = &totals;
    for (std::size_t n = 0; n < CSVReader::balance.size(); ++n) scratch.island.Add();

    out << "island,level,yield,yield_unit,cost,cost_unit,gold_per_second\n";
    for (int i = 0; i < scratch.island.Count(); ++i) {
        const auto n = static_cast<std::size_t>(i);
        for (int level = 1; level <= levels; ++level) {
            const Amount yield = Amount::Parse(scratch.island.gold[n]);
            const Amount cost = Amount::Parse(scratch.island.cost[n]);
            PlayerData::Resource alone;  // this island's own gold per second
            alone.Add_Seconds(yield, scratch.island.resourceTime[n]);
            out << i << ',' << scratch.island.level[n] << ',' << yield.ToString() << ','
                << BigIntegerManager::GetUnit(yield) << ',' << cost.ToString() << ','
                << BigIntegerManager::GetUnit(cost) << ',' << alone.second_Gold.ToString() << '\n';
            if (level < levels) scratch.island.Upgrade(i);
        }
    }
}
