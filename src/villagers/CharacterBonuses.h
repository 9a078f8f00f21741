#pragma once
// What buying each character does for the islands: +30 % yield or -20 % upgrade cost on one
// island (content: assets/characters.json, one entry per shop slot).
//
// A character may be bought before its island is: the bonus then waits for that island and is
// granted the moment the island is bought. Nothing extra is saved for that: a bought
// character whose island is not owned is exactly a bonus still owed, and an island is bought
// only once, so the bonus is granted once, also when the game was closed in between.

#include <optional>
#include <string>
#include <vector>

struct CharacterBonus {
    enum class Kind { Gold, CostDiminish };
    int island = 0;
    Kind kind = Kind::Gold;
};

class CharacterBonuses {
public:
    static constexpr int kGoldPercent = 30;
    static constexpr int kCostPercent = 20;

    // Reads the content: {"characters": [{"name": "Liam", "island": 0, "bonus": "gold" | "cost"}]}.
    // A broken entry is refused (logged) and grants nothing; never throws.
    static std::vector<std::pair<std::string, CharacterBonus>> Parse(const std::string& json);

    // The shop slots' bonuses from assets/characters.json, read once; a missing or broken
    // file leaves every slot without a bonus (logged).
    static const std::vector<std::optional<CharacterBonus>>& Slots();

    // +30 % of the island's yield now (integer division).
    static void GetStatusBonusGold(int island);
    // -20 % of the island's upgrade cost now (integer division); the island collects by itself.
    static void GetStatusCostDiminish(int island);

    // A character's bonus at its purchase: granted now when its island is owned, else owed.
    static void Grant(const CharacterBonus& bonus);
    // Island `number` has just been bought: every bought character whose bonus is for it gets it.
    // slots: the bonus of each shop slot, in order.
    static void IslandBought(int number, const std::vector<std::optional<CharacterBonus>>& slots);
};
