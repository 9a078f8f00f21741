#include "economy/BigIntegerManager.h"

#include <algorithm>

namespace {

std::string Keep(const std::string& text, bool (*wanted)(char)) {
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), wanted);
    return out;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

std::int32_t ParseInt32(const std::string& text) {
    auto v = Amount::Parse(text).TryToInt32();
    if (!v) throw AmountFormatError(text);
    return *v;
}

}  // namespace

namespace {

// The text of a unit character: the UTF-8 form of its code point, so that the units past ZZ
// (whose first character's code climbs past 127) are still valid text wherever they go.
void AppendCodePoint(std::string& out, std::int32_t code) {
    const auto c = static_cast<std::uint32_t>(code);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void BigIntegerManager::UnitInitialize(std::int32_t capacity) {
    _unitCapacity += capacity;
    if (_units.empty()) {
        _units.emplace_back();
        _unitsMap[""] = 0;
        _idxMap[""] = 0;
        powers.emplace_back(1);
    }
    // The groups built before stay as they are: only the new ones are added, so a table grown
    // to any size has cost time in proportion to its size.
    const auto letters = _asciiZ - _asciiA + 1;
    const auto built = static_cast<std::int32_t>(_units.size() - 1) / letters;
    for (std::int32_t n = built; n <= _unitCapacity; ++n) {
        for (std::int32_t c = _asciiA; c <= _asciiZ; ++c) {
            std::string unit;
            if (n > 0) AppendCodePoint(unit, n + _asciiA - 1);
            unit += static_cast<char>(c);
            _units.push_back(unit);
            const auto k = static_cast<std::int32_t>(_units.size() - 1);
            _idxMap[unit] = k;
            // Factors are kept for the units the notation's parser can name (letters A to Z
            // only); past those, 1000^k is computed when asked, not stored for every k.
            if (k <= kStoredFactors) {
                powers.push_back(powers.back() * _unitSize);
                _unitsMap[unit] = powers.back();
            }
        }
    }
    isInitialize = true;
}

std::int32_t BigIntegerManager::GetPoint(std::int32_t value) {
    return value % 1000 / 100;
}

Amount BigIntegerManager::ScaleOf(std::int32_t index) {
    while (index >= static_cast<std::int32_t>(_units.size())) UnitInitialize(5);
    if (index < static_cast<std::int32_t>(powers.size())) return powers[static_cast<std::size_t>(index)];
    // Past ZZ a few recent powers are kept: the figures on screen change their unit rarely.
    if (auto it = largePowers.find(index); it != largePowers.end()) return it->second;
    if (largePowers.size() >= kKeptLargePowers) largePowers.clear();
    return largePowers.emplace(index, Amount(1000).Pow(index)).first->second;
}

BigIntegerManager::Size BigIntegerManager::GetSize(const Amount& value) {
    if (value < _unitSize) {
        if (_units.empty()) UnitInitialize(5);
        return {value.ToInt32(), 0, GetPoint(0)};
    }
    // One division by a power of 1000 instead of one division by 1000 per unit: the digit
    // count gives the index, at most one too high. `last` is the amount scaled to
    // 1000..999999, as it stands just before the last division by 1000.
    const std::size_t digits = value.DecimalDigits();
    auto index = static_cast<std::int32_t>((digits - 1) / 3);
    Amount last = value / ScaleOf(index - 1);
    if (last < _unitSize) last = value / ScaleOf(--index - 1);
    const std::int32_t scaled = last.ToInt32();
    while (index >= static_cast<std::int32_t>(_units.size())) UnitInitialize(5);
    return {scaled / 1000, index, GetPoint(scaled)};
}

std::string BigIntegerManager::GetUnit(const Amount& value) {
    if (!isInitialize) UnitInitialize(5);
    // Below one unit the text is the plain number; this also covers negatives of any size.
    if (value < _unitSize) return value.ToString();
    const Size size = GetSize(value);
    return std::to_string(size.mantissa) + "." + std::to_string(size.point) +
           _units[static_cast<std::size_t>(size.index)];
}

Amount BigIntegerManager::UnitToValue(const std::string& text) {
    if (!isInitialize) UnitInitialize(5);
    const auto dot = text.find('.');
    // Without a point the whole text carries the unit, else the piece after the first point.
    const std::string unitPiece =
        dot == std::string::npos ? text : text.substr(dot + 1, text.find('.', dot + 1) - dot - 1);
    const std::string letters = Keep(unitPiece, IsCapital);
    // Units have one or two letters; any more would grow the table forever.
    if (letters.size() > 2) throw AmountFormatError(text);
    while (!_unitsMap.contains(letters)) UnitInitialize(5);
    const Amount& factor = _unitsMap[letters];

    if (dot == std::string::npos) {
        Amount product = factor * Amount::Parse(Keep(text, IsDigit));
        if (!product.IsZero()) return product;
        // Plain numbers map to the empty unit, whose factor is 0.
        return ParseInt32(text);
    }
    const Amount whole = Amount::Parse(text.substr(0, dot));
    const std::string fractionDigits = Keep(unitPiece, IsDigit);
    const Amount fraction = Amount::Parse(fractionDigits);
    if (fraction.IsZero()) return factor * whole;
    // One digit is tenths of the unit; a longer fraction keeps its digits' weight.
    const Amount scale = Amount(10).Pow(static_cast<std::int32_t>(fractionDigits.size()));
    return factor * whole + factor * fraction / scale;
}
