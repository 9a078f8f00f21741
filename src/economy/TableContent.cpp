/*
 * Lists the cells the game needs from its three tables and checks the tables against those lists.
 * CheckTables first has Check prove that each required cell is present and of its kind, and then
 * has CheckRange test the numbers against the economy's limits. The first bad cell throws, so one
 * run reports one error. Nothing is stored or corrected here.
 */
#include "economy/TableContent.h"

#include "economy/Amount.h"
#include "economy/CSVReader.h"

namespace table_content {

namespace {
// Turns the int counts into the row type; n must not be negative, or it would wrap to a huge
// count.
constexpr std::size_t Rows(int n) {
    return static_cast<std::size_t>(n);
}
}  // namespace

std::vector<Requirement> BalanceRequirements() {
    const std::size_t islands = Rows(kIslandCount);
    // A requirement without a kind is text, which Check wants non-empty. MINION COST covers four
    // rows, 1 to 4, because the first minion has no price to look up.
    return {
        {"GOLD", 0, islands, Kind::Decimal},
        {"UPGRADE", 0, islands, Kind::Decimal},
        {"TIME", 0, islands, Kind::Float},
        {"BALANCE", 0, islands, Kind::Int},
        // Priced by the island's current minion count: the 2nd minion by row 1, the 5th by row 4.
        {"MINION COST", 1, Rows(kMaxMinions - 1), Kind::Int},
        {"ISLAND", 0, islands},
        {"NAME", 0, islands},
    };
}

std::vector<Requirement> LanguageRequirements() {
    const std::size_t islands = Rows(kIslandCount);
    const std::size_t characters = Rows(kCharacterCount);
    // Columns of one table may need different numbers of rows: NAME is read for 10 characters,
    // ISLAND for 5 islands and STATUS TEXT for 5 + 2 = 7 rows. A new island or character therefore
    // needs a row in every column sized by its count.
    return {
        {"MAIN", 0, islands},
        {"ISLAND INFO", 0, islands},
        {"ISLAND", 0, islands},
        {"MINION", 0, islands},
        {"MINION INFO", 0, islands},
        {"SUB", 0, islands},
        {"STATUS TEXT", 0, islands + 2},  // two bonus captions, then one line per island
        {"ISLAND CATEGORY", 0, Rows(kIslandTabs)},
        {"CHECK", 0, 2},              // bought, minions full
        {"ISLAND MAIN", 0, islands},  // by the number of islands owned when buying the next
        {"CHARACTER CATEGORY", 0, Rows(kCharacterTabs)},
        {"NAME", 0, characters},
        {"JOB", 0, characters},
        {"STATE", 0, characters},
        {"STATUS - 1", 0, characters},
        {"STATUS - 2", 0, characters},
        {"TICKET", 0, characters, Kind::Int},
        {"GARBAGE TYPE", 0, Rows(kGarbageTypes)},
        {"POPUP TITLE", 0, Rows(kPopupKinds)},
        {"POP ENTER", 0, Rows(kPopupKinds)},
        {"SETTING", 0, Rows(kSettingTexts)},
    };
}

std::vector<Requirement> QuestRequirements() {
    // 61 rows: rows 0 to 59 hold the quests and row 60 the text shown once the chain is done.
    return {{"TEXT", 0, Rows(kQuestRows)}};
}

void Check(const CSVTable& table, const std::vector<Requirement>& requirements) {
    for (const Requirement& r : requirements) {
        // The end is exclusive: firstRow 1 with rowCount 4 covers rows 1 to 4.
        for (std::size_t row = r.firstRow; row < r.firstRow + r.rowCount; ++row) {
            const std::string text = table.Text(row, r.key);  // throws when missing
            const auto fail = [&](const std::string& what) {
                throw ContentError(table.name + ": row " + std::to_string(row) + ", column \"" + r.key +
                                   "\" " + what + " (\"" + text + "\")");
            };
            switch (r.kind) {
                case Kind::Text:
                    if (text.empty()) fail("is empty");
                    break;
                case Kind::Int:
                    // The value is dropped; the call is made for the exception it throws on a cell
                    // that does not parse.
                    table.Int(row, r.key);
                    break;
                case Kind::Float:
                    table.Float(row, r.key);
                    break;
                case Kind::Decimal: {
                    // Read back exactly only within 0..2^31-1 (larger whole numbers become floats).
                    auto v = Amount::TryParse(text);
                    // The parse is tested first, because the sign and the range can only be asked
                    // of a value that exists.
                    if (!v || v->Sign() < 0 || !v->TryToInt32())
                        fail("is not a whole number from 0 to 2147483647");
                    break;
                }
            }
        }
    }
}

}  // namespace table_content

namespace {

// Every cell of `key` in rows [first, first + count) within [min, max]; throws ContentError.
void CheckRange(const CSVTable& table, const char* key, std::size_t first, std::size_t count, double min,
                double max, const char* why) {
    // Both bounds are inclusive. The cells are read as numbers, so the columns must have passed
    // Check as a numeric kind.
    for (std::size_t row = first; row < first + count; ++row) {
        const double value = table.Float(row, key);
        if (value < min || value > max)
            throw ContentError(table.name + ": row " + std::to_string(row) + ", column \"" + key + "\" is " +
                               table.Text(row, key) + ", " + why);
    }
}

}  // namespace

void CheckTables(const CSVTable& balance, const CSVTable& language, const CSVTable& quest) {
    using namespace table_content;
    // The kinds are checked before any range, so a cell that is no number is reported as such and
    // not as out of range.
    Check(balance, BalanceRequirements());
    Check(language, LanguageRequirements());
    Check(quest, QuestRequirements());
    const std::size_t islands = Rows(kIslandCount);
    constexpr double kInt32Max = 2147483647;
    // A yield or cost of 0 never grows (x + x/7 stays 0): upgrades would be free forever.
    CheckRange(balance, "GOLD", 0, islands, 1, kInt32Max, "not a whole number from 1 to 2147483647");
    CheckRange(balance, "UPGRADE", 0, islands, 1, kInt32Max, "not a whole number from 1 to 2147483647");
    // The lower bound is kMaxMinions taken as seconds: a cycle of 5 s less 4 s for the four extra
    // minions leaves 1 s, the least save_limits accepts. The message spells the numbers out, so it
    // must change along with the constants.
    CheckRange(balance, "TIME", 0, islands, kMaxMinions, 86400,
               "outside 5 to 86400 s (four extra minions take 4 s off it and leave at least 1 s)");
    CheckRange(balance, "BALANCE", 0, islands, 1, kInt32Max, "below 1");
    // A negative price would pay out.
    CheckRange(balance, "MINION COST", 1, Rows(kMaxMinions - 1), 0, kInt32Max, "a negative price");
    // A ticket price of 0 passes; only negative ones are refused, over all 10 character slots.
    CheckRange(language, "TICKET", 0, Rows(kCharacterCount), 0, kInt32Max, "a negative price");
}
