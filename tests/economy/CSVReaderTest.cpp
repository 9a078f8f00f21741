#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/CSVReader.h"

namespace {

// A table as (row -> key -> cell text) for comparison; int/float kinds are checked separately.
using Cells = std::vector<std::map<std::string, std::string>>;

Cells TextsOf(const CSVTable& table) {
    Cells out;
    for (const CSVRow& row : table.rows) {
        std::map<std::string, std::string> r;
        for (const auto& [key, cell] : row) r[key] = cell.Text();
        out.push_back(r);
    }
    return out;
}

TEST(CSVReader, ParsesTheEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        Cells rows;
    };
    const Case cases[] = {
        {"empty text", "", {}},
        {"header only", "A,B", {}},
        {"header and line break", "A,B\n", {}},
        {"trailing line break adds no row", "A,B\n1,2\n", {{{"A", "1"}, {"B", "2"}}}},
        {"empty first cell skips the row", "A,B\n,x\n3,4", {{{"A", "3"}, {"B", "4"}}}},
        {"blank lines are skipped", "A\n\n\n5\n", {{{"A", "5"}}}},
        {"quoted commas are kept", "A,B\n1,\"x, y, z\"", {{{"A", "1"}, {"B", "x, y, z"}}}},
        {"doubled quotes stay", "A,B\n1,\"say \"\"hi\"\"\"", {{{"A", "1"}, {"B", "say \"\"hi"}}}},
        {"backslashes are removed", "A,B\n1,a\\b\\", {{{"A", "1"}, {"B", "ab"}}}},
        {"CR LF, LF, CR", "A\r\n1\n2\r3", {{{"A", "1"}}, {{"A", "2"}}, {{"A", "3"}}}},
        {"LF CR is one break", "A\n\r1\n\r2", {{{"A", "1"}}, {{"A", "2"}}}},
        {"cells past the keys are ignored", "A\n1,2,3", {{{"A", "1"}}}},
        {"keys past the cells are absent", "A,B,C\n1,2", {{{"A", "1"}, {"B", "2"}}}},
        {"a later duplicate key wins", "A,A\n1,2", {{{"A", "2"}}}},
        {"keys are not trimmed", "\"A\",B \n1,2", {{{"\"A\"", "1"}, {"B ", "2"}}}},
        {"leading zeros", "TIME\n007", {{{"TIME", "7"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextsOf(CSVReader::Parse(c.text, "test")), c.rows);
    }
}

TEST(CSVReader, CellsAreIntegersThenFloatsThenTexts) {
    const CSVTable t = CSVReader::Parse("K\n5\n5.5\n-12\n3000000000\nabc\n\"42\"\nNaN\n", "test");
    ASSERT_EQ(t.size(), 7u);
    EXPECT_TRUE(t.rows[0].at("K").IsInt());
    EXPECT_TRUE(t.rows[1].at("K").IsFloat());
    EXPECT_EQ(t.Text(1, "K"), "5.5");
    EXPECT_EQ(t.Int(2, "K"), -12);
    // Beyond 32 bits a whole number becomes a float and its text is no longer plain digits.
    EXPECT_TRUE(t.rows[3].at("K").IsFloat());
    EXPECT_EQ(t.Text(3, "K"), "3e+09");
    EXPECT_TRUE(t.rows[4].at("K").IsText());
    EXPECT_TRUE(t.rows[5].at("K").IsInt());
    EXPECT_TRUE(t.rows[6].at("K").IsText());
    EXPECT_EQ(t.Float(0, "K"), 5.0f);  // a TIME of 5 reads back as the float 5
}

TEST(CSVReader, MissingContentIsReportedWithTableRowAndKey) {
    const CSVTable t = CSVReader::Parse("A,B\n1,x\n", "CSV/Test");
    auto message = [&](auto f) {
        try {
            f();
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { t.Text(3, "A"); }), "CSV/Test: there is no row 3 (the table has 1)");
    EXPECT_EQ(message([&] { t.Text(0, "C"); }), "CSV/Test: row 0 has no column \"C\"");
    EXPECT_EQ(message([&] { t.Int(0, "B"); }), "CSV/Test: row 0, column \"B\" is not a whole number (\"x\")");
}

TEST(CSVReader, ReadsAssetsFromTheAssetsFolder) {
    const auto folder = std::filesystem::path(ISLAND_TEST_TMP) / "csv-assets";
    std::filesystem::create_directories(folder / "CSV");
    std::ofstream(folder / "CSV" / "Mini.csv") << "A,B\r\n1,two\r\n";
    const auto previous = CSVReader::AssetsFolder();
    CSVReader::SetAssetsFolder(folder);
    const CSVTable t = CSVReader::Read("Mini");
    EXPECT_EQ(t.name, "CSV/Mini");
    EXPECT_EQ(t.Text(0, "B"), "two");
    EXPECT_THROW(CSVReader::Read("Missing"), ContentError);
    CSVReader::SetAssetsFolder(previous);
}

}  // namespace
