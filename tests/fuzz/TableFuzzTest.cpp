// The table reader against random text: it never crashes, and wherever the splitting
// expressions can still run (short lines) it splits exactly as they do.

#include "Fuzz.h"
#include "economy/CSVReader.h"
#include "support/RegexSplit.h"

namespace {

const std::string kTable =
    "INDEX,NAME,GOLD,UPGRADE,TIME\r\n0,\"Wood, and more\",20,100,5\r\n1,\"say "
    "\"\"hi\"\"\",2000,700,5.5\n\r2,a\\b,,,\n";

TEST(TableFuzz, RandomTablesReadAndSplitAsTheExpressions) {
    fuzz::Run([](std::mt19937_64& random) {
        std::string text = kTable;
        const int rounds = 1 + static_cast<int>(fuzz::Below(random, 4));
        for (int r = 0; r < rounds; ++r) text = fuzz::Mutate(text, random);
        SCOPED_TRACE(text);
        const CSVTable table = CSVReader::Parse(text, "fuzz");
        for (const CSVRow& row : table.rows)
            for (const auto& [key, cell] : row) (void)cell.Text();
        const std::vector<std::string> lines = RegexSplit(text, CSVReader::LINE_SPLIT_RE);
        ASSERT_EQ(Strings(CSVReader::SplitLines(text)), lines);
        for (const std::string& line : lines) {
            if (line.size() > 200) continue;
            ASSERT_EQ(Strings(CSVReader::SplitCells(line)), RegexSplit(line, CSVReader::SPLIT_RE));
        }
    });
}

TEST(TableFuzz, FoundInputsRead) {
    const std::string found[] = {
        "A,B\n1," + std::string(30000, 'x') + "\n",  // a stack overflow inside the expression
        "A,B\n1,\"" + std::string(30000, ',') + "\n",
        std::string(100000, '\r'),
        "A\n" + std::string(50000, '"'),
    };
    for (const std::string& text : found) EXPECT_NO_THROW(CSVReader::Parse(text, "found"));
}

}  // namespace
