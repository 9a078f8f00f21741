/*
 * Reads which character helps which island and applies that help to the island records. Parse
 * turns the JSON text into one entry per shop slot, and Slots keeps the result of the file for the
 * rest of the run. Grant applies a bonus only if its island is owned; IslandBought later goes
 * through the bought characters and grants what was left waiting.
 */
#include "villagers/CharacterBonuses.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "economy/CSVReader.h"
#include "economy/Amount.h"
#include "economy/LoadManager.h"
#include "engine/Log.h"

namespace {

MapData::Island* Islands() { return LoadManager::instance ? &LoadManager::instance->mapData.island : nullptr; }

}  // namespace

// The result has as many entries as the JSON list, because position is what ties a bonus to its
// shop slot. A broken entry therefore becomes a placeholder with an empty name and island -1;
// dropping it would shift all later bonuses by one slot.
std::vector<std::pair<std::string, CharacterBonus>> CharacterBonuses::Parse(const std::string& text) {
    std::vector<std::pair<std::string, CharacterBonus>> out;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("characters") || !doc["characters"].is_array()) {
        engine::LogError("characters: no \"characters\" list; no character grants a bonus");
        return out;
    }
    for (const auto& entry : doc["characters"]) {
        // Each type is tested before its value is read, since a get of the wrong type throws. The
        // range test is done in long long, before the number is narrowed to int below.
        const bool ok = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                        entry.contains("island") && entry["island"].is_number_integer() &&
                        entry["island"].get<long long>() >= 0 && entry["island"].get<long long>() < 1000 &&
                        entry.contains("bonus") && entry["bonus"].is_string() &&
                        (entry["bonus"] == "gold" || entry["bonus"] == "cost");
        if (!ok) {
            engine::LogError("characters: entry " + std::to_string(out.size()) + " is broken; it grants no bonus");
            out.emplace_back("", CharacterBonus{-1, CharacterBonus::Kind::Gold});
            continue;
        }
        const auto kind = entry["bonus"] == "gold" ? CharacterBonus::Kind::Gold : CharacterBonus::Kind::CostDiminish;
        out.emplace_back(entry["name"].get<std::string>(), CharacterBonus{entry["island"].get<int>(), kind});
    }
    return out;
}

// The static is filled on the first call and kept, including the empty list after a failed read,
// so a changed file is seen only after a restart.
const std::vector<std::optional<CharacterBonus>>& CharacterBonuses::Slots() {
    static const std::vector<std::optional<CharacterBonus>> slots = [] {
        std::vector<std::optional<CharacterBonus>> out;
        std::ifstream in(CSVReader::AssetsFolder() / "characters.json");
        if (!in) {
            engine::LogError("characters.json cannot be read; no character grants a bonus");
            return out;
        }
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& [name, bonus] : Parse(text.str()))
            out.push_back(name.empty() ? std::nullopt : std::optional<CharacterBonus>(bonus));
        return out;
    }();
    return slots;
}

// A yield of 200 gives 200 * 30 / 100 = 60; a yield of 3 gives 90 / 100, which is 0.
void CharacterBonuses::GetStatusBonusGold(int island) {
    MapData::Island* islands = Islands();
    if (!islands || !islands->Owns(island)) return;
    const Amount bonus = Amount::Parse(islands->gold[static_cast<std::size_t>(island)]) * Amount(kGoldPercent) / Amount(100);
    islands->GetCharacterGoldBonus(island, bonus, kGoldPercent);
}

// A cost of 250 gives a cut of 250 * 20 / 100 = 50.
void CharacterBonuses::GetStatusCostDiminish(int island) {
    MapData::Island* islands = Islands();
    if (!islands || !islands->Owns(island)) return;
    const Amount cut = Amount::Parse(islands->cost[static_cast<std::size_t>(island)]) * Amount(kCostPercent) / Amount(100);
    islands->GetCharacterCostDiminish(island, cut, kCostPercent);
}

void CharacterBonuses::Grant(const CharacterBonus& bonus) {
    MapData::Island* islands = Islands();
    if (!islands || !islands->Owns(bonus.island)) return;  // owed until the island is bought
    if (bonus.kind == CharacterBonus::Kind::Gold)
        GetStatusBonusGold(bonus.island);
    else
        GetStatusCostDiminish(bonus.island);
}

// Call it after the island is recorded as owned, since Grant checks that again and would otherwise
// do nothing. Nothing marks a bonus as granted, so a second call for the same island would grant
// it again.
void CharacterBonuses::IslandBought(int number, const std::vector<std::optional<CharacterBonus>>& slots) {
    if (!LoadManager::instance) return;
    const auto& bought = LoadManager::instance->player.character.unlockCharacters;
    // Stops at the shorter list: a save with 3 character entries against 5 slots has its first 3
    // checked.
    for (std::size_t i = 0; i < slots.size() && i < bought.size(); ++i)
        if (!bought[i].empty() && slots[i] && slots[i]->island == number) Grant(*slots[i]);
}
