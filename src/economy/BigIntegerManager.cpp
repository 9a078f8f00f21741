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

void BigIntegerManager::UnitInitialize(std::int32_t capacity) {
    _unitCapacity += capacity;
    _units.clear();
    _unitsMap.clear();
    _idxMap.clear();
    powers.clear();

    _units.emplace_back();
    _unitsMap[""] = 0;
    _idxMap[""] = 0;
    powers.emplace_back(1);

    for (std::int32_t n = 0; n <= _unitCapacity; ++n) {
        for (std::int32_t c = _asciiA; c <= _asciiZ; ++c) {
            std::string unit;
            if (n > 0) unit += static_cast<char>(n + _asciiA - 1);
            unit += static_cast<char>(c);
            _units.push_back(unit);
            auto k = static_cast<std::int32_t>(_units.size() - 1);
            powers.push_back(powers.back() * _unitSize);
            _unitsMap[unit] = powers.back();
            _idxMap[unit] = k;
        }
    }
    isInitialize = true;
}

std::int32_t BigIntegerManager::GetPoint(std::int32_t value) {
    return value % 1000 / 100;
}

const Amount& BigIntegerManager::ScaleOf(std::int32_t index) {
    while (index >= static_cast<std::int32_t>(_units.size())) UnitInitialize(5);
    return powers[static_cast<std::size_t>(index)];
}

BigIntegerManager::Size BigIntegerManager::GetSize(const Amount& value) {
    if (value < _unitSize) {
        if (_units.empty()) UnitInitialize(5);
        return {value.ToInt32(), 0, GetPoint(0)};
    }
    // One division by the unit's power instead of one division by 1000 per unit: the digit
    // count gives the index, at most one too high.
    const std::size_t digits = mpz_sizeinbase(value.Raw().get_mpz_t(), 10);
    auto index = static_cast<std::int32_t>((digits - 1) / 3);
    Amount mantissa = value / ScaleOf(index);
    if (mantissa.IsZero()) mantissa = value / ScaleOf(--index);
    // The amount scaled to 1000..999999 just before the last division by 1000.
    const std::int32_t last = (value / ScaleOf(index - 1)).ToInt32();
    return {mantissa.ToInt32(), index, GetPoint(last)};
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
