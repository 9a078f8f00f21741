/*
 * Fills the two texts from different tables: the body follows the saved island count, the caption
 * the caller's row.
 */
#include "ui/IslandPop.h"

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/ui/Text.h"

void IslandPop::SendText(int i) {
    // Without a LoadManager, row 0 is shown.
    const int owned = LoadManager::instance ? LoadManager::instance->mapData.island.Count() : 0;
    if (mainText) mainText->text = CSVReader::language.Text(static_cast<std::size_t>(owned), "ISLAND MAIN");
    if (enterText) enterText->text = CSVReader::balance.Text(static_cast<std::size_t>(i), "ISLAND");
}
