#include "economy/CSVReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "economy/LoadManager.h"
#include "economy/TableContent.h"
#include "engine/CharConv.h"
#include "engine/Files.h"
#include "engine/Log.h"

const std::regex CSVReader::LINE_SPLIT_RE(R"(\r\n|\n\r|\n|\r)");
const std::regex CSVReader::SPLIT_RE(R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re");
const std::string CSVReader::TRIM_CHARS = "\"";

// As LINE_SPLIT_RE finds breaks: the leftmost first, and at a CR or LF the longest of CR LF,
// LF CR, LF, CR that starts there. An empty text is one empty piece.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == pair) ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The pieces between the commas SPLIT_RE matches: a comma followed, to the end of the line, by
// an even number of double quotes (so one outside a quoted cell). One pass counts the quotes,
// a second splits; the look-ahead of the expression would rescan the rest of the line at
// every comma, recursively.
std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    std::size_t quotesAfter = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

namespace {

std::string CleanCell(std::string_view cell) {
    const auto first = cell.find_first_not_of(CSVReader::TRIM_CHARS);
    if (first == std::string_view::npos) return {};
    const auto last = cell.find_last_not_of(CSVReader::TRIM_CHARS);
    std::string out;
    out.reserve(last - first + 1);
    for (char c : cell.substr(first, last - first + 1))
        if (c != '\\') out += c;
    return out;
}

std::string_view TrimSpaces(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A whole 32-bit number: optional sign, digits, optional blanks around.
std::optional<std::int32_t> ParseInt(std::string_view s) {
    s = TrimSpaces(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A decimal float with '.' as the point whatever the locale: digits, an optional fraction and
// exponent. Names such as "Infinity" or "NaN" stay texts.
std::optional<float> ParseFloat(std::string_view s) {
    s = TrimSpaces(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
    if (s.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
    float v = 0;
    auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

CSVCell CSVCell::FromText(const std::string& text) {
    if (auto i = ParseInt(text)) return CSVCell(*i);
    if (auto f = ParseFloat(text)) return CSVCell(*f);
    return CSVCell(text);
}

std::string CSVCell::Text() const {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char buffer[32];
        auto [end, ec] = engine::ToChars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, ec == std::errc() ? end : buffer);
    }
    return std::get<std::string>(value);
}

bool CSVTable::Has(std::size_t row, const std::string& key) const {
    return row < rows.size() && rows[row].contains(key);
}

const CSVRow& CSVTable::Row(std::size_t row) const {
    if (row >= rows.size())
        throw ContentError(name + ": there is no row " + std::to_string(row) + " (the table has " +
                           std::to_string(rows.size()) + ")");
    return rows[row];
}

const CSVCell& CSVTable::Cell(std::size_t row, const std::string& key) const {
    const CSVRow& r = Row(row);
    auto it = r.find(key);
    if (it == r.end())
        throw ContentError(name + ": row " + std::to_string(row) + " has no column \"" + key + "\"");
    return it->second;
}

std::string CSVTable::Text(std::size_t row, const std::string& key) const {
    return Cell(row, key).Text();
}

std::int32_t CSVTable::Int(std::size_t row, const std::string& key) const {
    const std::string text = Text(row, key);
    if (auto v = ParseInt(text)) return *v;
    throw ContentError(name + ": row " + std::to_string(row) + ", column \"" + key +
                       "\" is not a whole number (\"" + text + "\")");
}

float CSVTable::Float(std::size_t row, const std::string& key) const {
    const std::string text = Text(row, key);
    if (auto v = ParseFloat(text)) return *v;
    throw ContentError(name + ": row " + std::to_string(row) + ", column \"" + key +
                       "\" is not a number (\"" + text + "\")");
}

CSVTable CSVReader::Parse(const std::string& text, const std::string& name) {
    CSVTable table{name, {}};
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() <= 1) return table;
    // Keys stand exactly as written: no trim.
    std::vector<std::string> keys;
    for (std::string_view key : SplitCells(lines[0])) keys.emplace_back(key);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string_view> cells = SplitCells(lines[l]);
        if (cells.empty() || cells[0].empty()) continue;
        CSVRow row;
        for (std::size_t j = 0; j < keys.size() && j < cells.size(); ++j)
            row[keys[j]] = CSVCell::FromText(CleanCell(cells[j]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string ReadContentText(const std::filesystem::path& file, const std::string& name) {
    engine::FileText read = engine::ReadRegularFile(file, kMaxContentBytes);
    if (read.ok()) return std::move(read.text);
    const std::string label = name.empty() ? file.string() : name + ": " + file.string();
    throw ContentError(label + " " + (read.error.empty() ? "is missing" : read.error));
}

CSVTable CSVReader::Read(const std::string& path) {
    const std::string name = "CSV/" + path;
    return Parse(ReadContentText(assetsFolder / (name + ".csv"), name), name);
}

void CSVReader::Enable(const std::string& languageName) {
    // The tables are assets that never change while the game runs: each language is read and
    // checked once, later loads copy it (a new assets folder starts afresh).
    const std::string key = assetsFolder.string() + "\n" + languageName;
    auto found = readTables.find(key);
    if (found == readTables.end()) {
        Tables read{Read("Language_" + languageName), Read("Quest_" + languageName), Read("Balance")};
        // Content errors show at load, not at the first tap that reads the missing cell.
        CheckTables(read.balance, read.language, read.quest);
        found = readTables.emplace(key, std::move(read)).first;
    }
    language = found->second.language;
    quest = found->second.quest;
    balance = found->second.balance;
    ++loads;
}

void CSVReader::Enable() {
    if (!LoadManager::instance) {
        engine::LogError("tables: no LoadManager to take the player's language from; using English");
        return Enable("English");
    }
    Enable(LoadManager::instance->player.language);
}

void CSVReader::SetAssetsFolder(std::filesystem::path folder) {
    assetsFolder = std::move(folder);
    readTables.clear();
}

const std::filesystem::path& CSVReader::AssetsFolder() {
    return assetsFolder;
}
