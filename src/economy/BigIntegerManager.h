#pragma once
// Unit notation of amounts: at most three integer digits, one truncated digit after the point
// and a unit of letters (A = 1000, B = 1000^2, ... Z, then AA, AB, ...). The unit table is
// built on first use and grows, five letter groups at a time, when an amount needs a unit
// beyond it. Past ZZ the first character of a unit is the one after Z in Unicode, and so on,
// written as UTF-8.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/Amount.h"

class BigIntegerManager {
public:
    struct Size {
        std::int32_t mantissa;  // leading part, below 1000
        std::int32_t index;     // unit index: a factor of 1000^index
        std::int32_t point;     // first digit after the point, truncated
    };

    // Grows the table by `capacity` more letter groups (the groups built stay as they are).
    static void UnitInitialize(std::int32_t capacity);
    // The hundreds digit of value's last three digits.
    static std::int32_t GetPoint(std::int32_t value);
    static Size GetSize(const Amount& value);
    // The display text: "999", "1.0A", "12.3B", "1.0AA".
    static std::string GetUnit(const Amount& value);
    // Parses the notation back ("2.5A" -> 2500, "3B" -> 3000000, "250" -> 250); throws
    // AmountFormatError on text it cannot read.
    static Amount UnitToValue(const std::string& text);

    // The table as built so far (index 0 is the empty unit).
    static const std::vector<std::string>& Units() { return _units; }
    static std::int32_t UnitCapacity() { return _unitCapacity; }

private:
    // 1000^index; the table grows first if it does not reach index.
    static Amount ScaleOf(std::int32_t index);
    // Units whose factor is stored: up to ZZ, the last one of letters only.
    static constexpr std::int32_t kStoredFactors = 26 * 27;

    static inline Amount _unitSize = 1000;
    static inline std::vector<std::string> _units;
    static inline std::unordered_map<std::string, Amount> _unitsMap;
    static inline std::unordered_map<std::string, std::int32_t> _idxMap;
    static inline std::int32_t _unitCapacity = 5;
    static inline std::int32_t _asciiA = 65;
    static inline std::int32_t _asciiZ = 90;
    static inline bool isInitialize = false;
    // 1000^index by unit index up to kStoredFactors, beside _unitsMap (which maps the empty
    // unit to 0, not 1).
    static inline std::vector<Amount> powers;
    // 1000^index past kStoredFactors, for the few indexes asked for lately.
    static constexpr std::size_t kKeptLargePowers = 16;
    static inline std::unordered_map<std::int32_t, Amount> largePowers;
};
