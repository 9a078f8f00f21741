/*
 * Checks the shipped game tables as a whole and the balance sheet worked out from them.
 * CSVReader::Enable loads the tables of one language into static members, and the tests read them
 * there. Those members outlast a test, so each test enables the language it needs first and copies
 * a table before changing it or switching language. The balance sheet is written as CSV text, read
 * back with the same parser and compared with the balance table.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "economy/BalanceSheet.h"
#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/TableContent.h"

namespace {

using namespace table_content;

// Gathers keys over all rows, because a row with fewer cells than the header lacks the later keys.
std::set<std::string> KeysOf(const CSVTable& t) {
    std::set<std::string> keys;
    for (const CSVRow& row : t.rows)
        for (const auto& [key, cell] : row) keys.insert(key);
    return keys;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line break at the end of the text adds no empty line, so the count is exactly the header
    // plus the rows.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ShippedTables, EveryCellTheGameReadsIsThereInBothLanguages) {
    for (const char* language : {"English", "Korean"}) {
        SCOPED_TRACE(language);
        ASSERT_NO_THROW(CSVReader::Enable(language));
        EXPECT_EQ(CSVReader::language.name, std::string("CSV/Language_") + language);
        EXPECT_EQ(CSVReader::quest.size(), static_cast<std::size_t>(kQuestRows));
        EXPECT_EQ(CSVReader::balance.size(), static_cast<std::size_t>(kIslandCount));
    }
}

TEST(ShippedTables, LanguagesMatchRowForRow) {
    CSVReader::Enable("English");
    // These are copies because the next Enable replaces the static tables. References would leave
    // Korean being compared with itself.
    const CSVTable english = CSVReader::language, englishQuest = CSVReader::quest;
    CSVReader::Enable("Korean");
    const CSVTable& korean = CSVReader::language;
    EXPECT_EQ(KeysOf(english), KeysOf(korean));
    ASSERT_EQ(english.size(), korean.size());
    EXPECT_EQ(englishQuest.size(), CSVReader::quest.size());
    for (std::size_t row = 0; row < english.size(); ++row) {
        for (const auto& [key, cell] : english.rows[row]) {
            SCOPED_TRACE(key + " row " + std::to_string(row));
            // Has to hold before the lines below, as Text throws on an absent cell and would end
            // the test without this clear message.
            ASSERT_TRUE(korean.Has(row, key));
            // A text in one language is a text in the other; prices are the same number.
            EXPECT_EQ(cell.Text().empty(), korean.Text(row, key).empty());
            if (key == "TICKET") {
                EXPECT_EQ(cell.Text(), korean.Text(row, key));
            }
        }
    }
}

TEST(ShippedTables, EveryIslandGrowsFromItsFirstUpgrade) {
    CSVReader::Enable("English");
    const CSVTable& b = CSVReader::balance;
    for (std::size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE(i);
        // A yield below its divisor would never grow.
        EXPECT_GE(b.Int(i, "GOLD"), b.Int(i, "BALANCE"));
        EXPECT_GE(b.Int(i, "UPGRADE"), 7);
        // Row 0 has no predecessor, and i - 1 would wrap around because i is unsigned.
        if (i > 0) {
            EXPECT_GT(b.Int(i, "GOLD"), b.Int(i - 1, "GOLD"));
        }
    }
}

TEST(ShippedTables, ChecksNameTheMissingCell) {
    CSVReader::Enable("Korean");
    // A copy is damaged, so the shared table stays whole for the checks further down.
    CSVTable language = CSVReader::language;
    language.rows[7].erase("STATE");
    try {
        CheckTables(CSVReader::balance, language, CSVReader::quest);
        FAIL() << "a missing cell passed";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "CSV/Language_Korean: row 7 has no column \"STATE\"");
    }
    CSVTable balance = CSVReader::balance;
    balance.rows[2]["TIME"] = CSVCell::FromText("4.5");
    EXPECT_THROW(CheckTables(balance, CSVReader::language, CSVReader::quest), ContentError);
    // Starts again from the intact table, so that the bad GOLD cell is the one thing left to
    // reject. 3000000000 is made of plain digits but is above the 32-bit limit of 2147483647.
    balance = CSVReader::balance;
    balance.rows[1]["GOLD"] = CSVCell::FromText("3000000000");
    EXPECT_THROW(CheckTables(balance, CSVReader::language, CSVReader::quest), ContentError);
}

TEST(BalanceSheet, OneRowPerIslandAndLevel) {
    CSVReader::Enable("English");
    std::ostringstream out;
    WriteBalanceSheet(out, 30);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u + kIslandCount * 30);
    EXPECT_EQ(lines[0], "island,level,yield,yield_unit,cost,cost_unit,gold_per_second");
    // Cells are typed again on the way back: a whole number beyond 32 bits would read as something
    // like 3e+09, which Amount::Parse refuses. The yields and costs of the levels covered have to
    // stay below that.
    const CSVTable sheet = CSVReader::Parse(out.str(), "sheet");
    const CSVTable& b = CSVReader::balance;
    for (int i = 0; i < kIslandCount; ++i) {
        SCOPED_TRACE(i);
        // Each island fills 30 rows in a row: island 2 has rows 60 to 89, and first / 30 gives 2
        // again as its row in the balance table.
        const auto first = static_cast<std::size_t>(i * 30);
        EXPECT_EQ(sheet.Int(first, "island"), i);
        EXPECT_EQ(sheet.Int(first, "level"), 1);
        EXPECT_EQ(sheet.Text(first, "yield"), b.Text(first / 30, "GOLD"));
        EXPECT_EQ(sheet.Text(first, "cost"), b.Text(first / 30, "UPGRADE"));
        for (std::size_t r = first; r < first + 30; ++r) {
            const Amount yield = Amount::Parse(sheet.Text(r, "yield"));
            EXPECT_EQ(sheet.Text(r, "yield_unit"), BigIntegerManager::GetUnit(yield));
            EXPECT_EQ(sheet.Text(r, "cost_unit"),
                      BigIntegerManager::GetUnit(Amount::Parse(sheet.Text(r, "cost"))));
            const int seconds = static_cast<int>(b.Float(first / 30, "TIME"));
            // Amount division drops the fraction, so a yield of 7 over 2 seconds counts as 3. TIME
            // must be at least 1 here, since dividing by zero throws.
            EXPECT_EQ(Amount::Parse(sheet.Text(r, "gold_per_second")), yield / Amount(seconds));
            // The row before an island's first one belongs to the previous island, so growth is
            // compared from level 2 on.
            if (r > first) {
                EXPECT_GT(yield, Amount::Parse(sheet.Text(r - 1, "yield")));
            }
        }
    }
}

}  // namespace
