#pragma once
// The three data tables (balance, language, quest): lists of rows, each a map from column key
// to a cell. Rows are read by index and key; a missing row, key or number is a content error
// and is reported with the table, row and key named.

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 32-bit integer, a float or a text, as the cell's contents first parse.
class CSVCell {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    CSVCell() = default;
    explicit CSVCell(Value v) : value(std::move(v)) {}
    static CSVCell FromText(const std::string& text);

    // Integers as their digits, floats in their shortest round-trip form, texts unchanged.
    std::string Text() const;
    bool IsInt() const { return std::holds_alternative<std::int32_t>(value); }
    bool IsFloat() const { return std::holds_alternative<float>(value); }
    bool IsText() const { return std::holds_alternative<std::string>(value); }
    const Value& Get() const { return value; }

private:
    Value value;
};

using CSVRow = std::map<std::string, CSVCell>;

struct CSVTable {
    std::string name;  // the asset it came from, for error messages
    std::vector<CSVRow> rows;

    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    bool Has(std::size_t row, const std::string& key) const;

    // These throw ContentError naming the table, row and key.
    const CSVRow& Row(std::size_t row) const;
    const CSVCell& Cell(std::size_t row, const std::string& key) const;
    std::string Text(std::size_t row, const std::string& key) const;
    std::int32_t Int(std::size_t row, const std::string& key) const;
    float Float(std::size_t row, const std::string& key) const;
};

// The whole text of a content file (a table, a JSON asset) of at most 64 MiB. Throws
// ContentError naming the file, and `name` when given, with why: missing, a directory, a pipe...
inline constexpr std::size_t kMaxContentBytes = 64u << 20;
std::string ReadContentText(const std::filesystem::path& file, const std::string& name = "");

class CSVReader {
public:
    // The splitting rule, written as the expressions that define it. Parse splits the same way
    // in one pass over the text (the expressions recurse once per character of a line).
    static const std::regex LINE_SPLIT_RE;
    static const std::regex SPLIT_RE;
    static const std::string TRIM_CHARS;

    static inline CSVTable balance;
    static inline CSVTable language;
    static inline CSVTable quest;
    // How many times Enable has put tables in place: what keeps figures read from them can
    // tell that they may have changed.
    static inline std::uint64_t loads = 0;

    // Reloads all three tables for the player's language (LoadManager's record).
    static void Enable();
    // Reloads them for `languageName` ("English" or "Korean"): language, quest, then balance.
    // Throws ContentError when an asset is missing or lacks a row or column the game reads.
    // A language read before (from the same assets folder) is not read again.
    static void Enable(const std::string& languageName);

    // The pieces of a text between its line breaks, and of a line between the commas that
    // split it: what LINE_SPLIT_RE and SPLIT_RE give, found in linear time.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);

    // Loads and parses the asset "CSV/" + path.
    static CSVTable Read(const std::string& path);
    // Parses table text as Read does; `name` labels errors.
    static CSVTable Parse(const std::string& text, const std::string& name);

    // The assets folder (holding CSV/); ISLAND_ASSETS_DIR unless set.
    static void SetAssetsFolder(std::filesystem::path folder);
    static const std::filesystem::path& AssetsFolder();

private:
    static inline std::filesystem::path assetsFolder = ISLAND_ASSETS_DIR;
    struct Tables {
        CSVTable language, quest, balance;
    };
    // By assets folder and language: what each Enable read and checked.
    static inline std::map<std::string, Tables> readTables;
};
