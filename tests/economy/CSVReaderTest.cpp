/*
 * Checks the CSV reader from splitting raw text up to validating the shipped tables. Text is split
 * into lines and then cells, cells become integers, floats or texts, and CheckTables judges the
 * finished tables. The hand-written splitters are held to the results of two regular expressions,
 * on generated text as well as on the shipped files. The assets folder is state shared by the
 * whole process, so the tests that redirect it put the previous folder back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "economy/CSVReader.h"
#include "economy/TableContent.h"
#include "engine/Files.h"
#include "support/RegexSplit.h"

namespace {

// A table as (row -> key -> cell text) for comparison; int/float kinds are checked separately.
using Cells = std::vector<std::map<std::string, std::string>>;

Cells TextsOf(const CSVTable& table) {
    Cells out;
    for (const CSVRow& row : table.rows) {
        std::map<std::string, std::string> r;
        // Text() hides the kind of a cell, so a whole number shows up normalised: 007 is compared
        // as "7".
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
    // Outer quotes go but doubled inner ones stay as two characters, and backslashes vanish. An
    // empty first cell drops its whole row: of ",x" and "3,4" the second alone is kept.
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
    // Whole number is tried first, then float, then text. Quotes are gone before that choice, so
    // "42" in quotes is still an integer, while NaN stays a text instead of becoming a float.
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
    // Runs f and hands back the text of its ContentError. When nothing is thrown, the "no error"
    // text makes the comparison fail with a readable message.
    auto message = [&](auto f) {
        try {
            f();
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Rows are numbered from 0 and the header is not counted, so the single data row here is row
    // 0.
    EXPECT_EQ(message([&] { t.Text(3, "A"); }), "CSV/Test: there is no row 3 (the table has 1)");
    EXPECT_EQ(message([&] { t.Text(0, "C"); }), "CSV/Test: row 0 has no column \"C\"");
    EXPECT_EQ(message([&] { t.Int(0, "B"); }), "CSV/Test: row 0, column \"B\" is not a whole number (\"x\")");
}

// Both splits of a text against the expressions: its lines, and each line's cells.
void ExpectSplitsAsTheExpressions(const std::string& text) {
    // Lines are compared first, because the cell check below takes its input from the expression's
    // lines. A failed ASSERT leaves this helper but not its caller, whose loop carries on with the
    // next text.
    const std::vector<std::string> lines = RegexSplit(text, CSVReader::LINE_SPLIT_RE);
    ASSERT_EQ(Strings(CSVReader::SplitLines(text)), lines);
    for (const std::string& line : lines)
        ASSERT_EQ(Strings(CSVReader::SplitCells(line)), RegexSplit(line, CSVReader::SPLIT_RE)) << line;
}

// Spells out CR and LF, so that a failing text stays on one line of the trace and its line breaks
// can be told apart.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

TEST(CSVReader, SplitsExactlyAsTheExpressionsOnGeneratedText) {
    // Short texts of the characters that matter: quotes (single, doubled, unbalanced), commas,
    // every mix of CR and LF, backslashes and plain letters.
    const std::string alphabet = "\",\r\n\\ab ";
    // The fixed seed makes a failure repeatable. The standard fixes the output of mt19937 but not
    // that of its distributions, hence the plain remainders below.
    std::mt19937 random(20240611);
    for (int n = 0; n < 20000; ++n) {
        // Lengths run from 0 to 23, so the empty text is covered too.
        const int length = static_cast<int>(random() % 24);
        std::string text;
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        SCOPED_TRACE(Printable(text));
        ExpectSplitsAsTheExpressions(text);
    }
    // Every text of up to six characters of the four that decide a split.
    std::string text;
    const std::string deciding = "\",\r\n";
    for (int length = 0; length <= 6; ++length) {
        int total = 1;
        for (int i = 0; i < length; ++i) total *= 4;
        // The code is read as a base-4 number with the lowest digit first, one digit per
        // character. With length 2, code 6 gives the digits 2 and 1, which are CR and a comma.
        // Over the seven lengths that makes 5461 texts.
        for (int code = 0; code < total; ++code) {
            text.clear();
            for (int i = 0, c = code; i < length; ++i, c /= 4) text += deciding[c % 4];
            SCOPED_TRACE(Printable(text));
            ExpectSplitsAsTheExpressions(text);
        }
    }
}

TEST(CSVReader, ShippedTablesSplitAsTheExpressions) {
    for (const char* table :
         {"Balance", "Language_English", "Language_Korean", "Quest_English", "Quest_Korean"}) {
        SCOPED_TRACE(table);
        auto text = engine::ReadWholeFile(CSVReader::AssetsFolder() / "CSV" / (std::string(table) + ".csv"));
        // Stops at a table that can't be read, since the text is dereferenced next.
        ASSERT_TRUE(text);
        ExpectSplitsAsTheExpressions(*text);
    }
}

TEST(CSVReader, LongLinesAndManyRowsRead) {
    // A line of 30,000 characters used to overflow the stack inside the expression.
    const std::string cell(30000, 'x');
    // The comma before y lies inside the quotes, so the long text must come back as one cell.
    CSVTable t = CSVReader::Parse("A,B\n1,\"" + cell + ",y\"\n", "test");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.Text(0, "B"), cell + ",y");
    std::string many = "A,B,C\n";
    for (int i = 0; i < 100000; ++i) many += std::to_string(i) + ",\"a, b\",3.5\n";
    t = CSVReader::Parse(many, "test");
    ASSERT_EQ(t.size(), 100000u);
    // The last row still holding its own number shows that no row was lost or added on the way.
    EXPECT_EQ(t.Int(99999, "A"), 99999);
    EXPECT_EQ(t.Text(99999, "B"), "a, b");
}

TEST(CSVReader, ContentThatIsNoFileFailsWithItsReason) {
    const auto folder = std::filesystem::path(ISLAND_TEST_TMP) / "csv-not-files";
    std::filesystem::remove_all(folder);
    // A directory stands where the reader expects the file, so the path exists and yet can't be
    // read as a table. The folder is emptied first so that leftovers of an earlier run don't
    // count.
    std::filesystem::create_directories(folder / "CSV" / "Dir.csv");
    const auto message = [](const std::string& path) {
        try {
            CSVReader::Read(path);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const auto previous = CSVReader::AssetsFolder();
    // The checks up to the restore are EXPECTs, which don't leave the test when they fail.
    // Otherwise later tests would look for the shipped tables in this temporary folder.
    CSVReader::SetAssetsFolder(folder);
    EXPECT_NE(message("Dir").find("CSV/Dir: " + (folder / "CSV" / "Dir.csv").string() + " is a directory"),
              std::string::npos)
        << message("Dir");
    EXPECT_NE(message("Missing").find("is missing"), std::string::npos);
    CSVReader::SetAssetsFolder(previous);
}

// The shipped tables with one cell changed, as CheckTables sees them.
struct ShippedTables {
    CSVTable balance = CSVReader::Read("Balance");
    CSVTable language = CSVReader::Read("Language_English");
    CSVTable quest = CSVReader::Read("Quest_English");
};

TEST(CSVReader, NumbersOutsideTheirBoundsAreContentErrors) {
    struct Case {
        const char* key;
        std::size_t row;
        const char* value;
        const char* says;
    };
    const Case cases[] = {
        {"GOLD", 1, "0", "row 1, column \"GOLD\" is 0"},
        {"UPGRADE", 2, "0", "row 2, column \"UPGRADE\" is 0"},
        {"TIME", 0, "4.5", "row 0, column \"TIME\" is 4.5"},
        {"TIME", 3, "100000", "row 3, column \"TIME\" is 100000"},
        {"BALANCE", 4, "0", "row 4, column \"BALANCE\" is 0"},
        {"MINION COST", 2, "-60", "row 2, column \"MINION COST\" is -60, a negative price"},
        {"TICKET", 3, "-1", "row 3, column \"TICKET\" is -1, a negative price"},
    };
    // The shipped tables must pass unchanged; otherwise an error in the loop could not be put down
    // to the one cell it changes.
    EXPECT_NO_THROW({
        ShippedTables t;
        CheckTables(t.balance, t.language, t.quest);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Read anew for each case, so that a cell spoiled by one case doesn't reach the next.
        ShippedTables t;
        // TICKET prices are in the language table, the other keys in the balance table. The
        // reference points into t, so the change is seen by the check below.
        CSVTable& table = std::string(c.key) == "TICKET" ? t.language : t.balance;
        table.rows[c.row][c.key] = CSVCell::FromText(c.value);
        try {
            CheckTables(t.balance, t.language, t.quest);
            // Records the failure without ending the test, so the remaining cases still run.
            ADD_FAILURE() << "no content error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(CSVReader, ReadsAssetsFromTheAssetsFolder) {
    const auto folder = std::filesystem::path(ISLAND_TEST_TMP) / "csv-assets";
    std::filesystem::create_directories(folder / "CSV");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Read opens the file.
    std::ofstream(folder / "CSV" / "Mini.csv") << "A,B\r\n1,two\r\n";
    const auto previous = CSVReader::AssetsFolder();
    CSVReader::SetAssetsFolder(folder);
    const CSVTable t = CSVReader::Read("Mini");
    // The table's name carries the CSV/ prefix but no extension, and error messages begin with it.
    EXPECT_EQ(t.name, "CSV/Mini");
    EXPECT_EQ(t.Text(0, "B"), "two");
    EXPECT_THROW(CSVReader::Read("Missing"), ContentError);
    CSVReader::SetAssetsFolder(previous);
}

}  // namespace
