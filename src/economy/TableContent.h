#pragma once
// What the game reads from the built-in tables: which columns, in which rows, of which kind.
// CSVReader::Enable checks a freshly read set against it, so that a content error fails at
// load with the table, row and key named instead of at the first screen that reads the cell.

#include <cstddef>
#include <string>
#include <vector>

struct CSVTable;

namespace table_content {

inline constexpr int kIslandCount = 5;      // 0 wood, 1 stone, 2 fish, 3 farm, 4 milk
inline constexpr int kCharacterCount = 10;  // slots of the character shop
inline constexpr int kQuestCount = 60;      // quests of the main chain
inline constexpr int kQuestRows = kQuestCount + 1;  // and the text of the chain done
inline constexpr int kMaxMinions = 5;
inline constexpr int kIslandTabs = 2;     // upgrade panel: islands, specials
inline constexpr int kCharacterTabs = 2;  // character shop: yield, automation
inline constexpr int kGarbageTypes = 3;   // Can, Wood, Sea
inline constexpr int kPopupKinds = 5;     // Garbage, Island, Quest, Setting, Reward
inline constexpr int kSettingTexts = 7;   // labels of the settings popup

enum class Kind { Text, Int, Float, Decimal };

struct Requirement {
    std::string key;
    std::size_t firstRow;
    std::size_t rowCount;
    Kind kind = Kind::Text;
};

std::vector<Requirement> BalanceRequirements();
std::vector<Requirement> LanguageRequirements();
std::vector<Requirement> QuestRequirements();

// Every cell a requirement names, present and of its kind; throws ContentError otherwise.
void Check(const CSVTable& table, const std::vector<Requirement>& requirements);

}  // namespace table_content

// The three tables against their requirements, plus the economy's own rules (every first cycle
// at least 5 s, so that four extra minions leave at least 1 s; BALANCE at least 1).
void CheckTables(const CSVTable& balance, const CSVTable& language, const CSVTable& quest);
