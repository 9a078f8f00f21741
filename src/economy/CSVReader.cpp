#include "economy/CSVReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "economy/LoadManager.h"
#include "economy/TableContent.h"
#include "engine/Log.h"

const std::regex CSVReader::LINE_SPLIT_RE(R"(\r\n|\n\r|\n|\r)");
const std::regex CSVReader::SPLIT_RE(R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re");
const std::string CSVReader::TRIM_CHARS = "\"";

namespace {

// The pieces between the matches, empty ones included (an empty text is one empty piece).
std::vector<std::string> Split(const std::string& text, const std::regex& separator) {
    std::vector<std::string> pieces;
    auto start = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), separator), end; it != end; ++it) {
        pieces.emplace_back(start, (*it)[0].first);
        start = (*it)[0].second;
    }
    pieces.emplace_back(start, text.cend());
    return pieces;
}

std::string CleanCell(const std::string& cell) {
    const auto first = cell.find_first_not_of(CSVReader::TRIM_CHARS);
    if (first == std::string::npos) return {};
    const auto last = cell.find_last_not_of(CSVReader::TRIM_CHARS);
    std::string out;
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
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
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
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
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
    const std::vector<std::string> lines = Split(text, LINE_SPLIT_RE);
    if (lines.size() <= 1) return table;
    // Keys stand exactly as written: no trim.
    const std::vector<std::string> keys = Split(lines[0], SPLIT_RE);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string> cells = Split(lines[l], SPLIT_RE);
        if (cells.empty() || cells[0].empty()) continue;
        CSVRow row;
        for (std::size_t j = 0; j < keys.size() && j < cells.size(); ++j)
            row[keys[j]] = CSVCell::FromText(CleanCell(cells[j]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

CSVTable CSVReader::Read(const std::string& path) {
    const std::string name = "CSV/" + path;
    const std::filesystem::path file = assetsFolder / (name + ".csv");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name + ": cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), name);
}

void CSVReader::Enable(const std::string& languageName) {
    CSVTable newLanguage = Read("Language_" + languageName);
    CSVTable newQuest = Read("Quest_" + languageName);
    CSVTable newBalance = Read("Balance");
    // Content errors show at load, not at the first tap that reads the missing cell.
    CheckTables(newBalance, newLanguage, newQuest);
    language = std::move(newLanguage);
    quest = std::move(newQuest);
    balance = std::move(newBalance);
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
}

const std::filesystem::path& CSVReader::AssetsFolder() {
    return assetsFolder;
}
