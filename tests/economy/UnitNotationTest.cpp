/*
 * Checks how BigIntegerManager shortens a big Amount to a mantissa, one cut-off decimal and a
 * letter unit, and how it reads such text back. GetUnit and UnitToValue are tested against fixed
 * tables, against the raw decimal digits and against each other. The unit table is static state
 * that grows on demand, so tests running in one process share it: sizes are checked as lower
 * bounds or relative to what was there before. GetUnit has to run for a large enough amount before
 * Units() is indexed at that height.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "economy/BigIntegerManager.h"

namespace {

// One unit step is a factor of 1000, so k here is also the unit's index in the table: k = 1 gives
// A, k = 26 gives Z and k = 27 gives AA.
Amount PowerOf1000(int k) {
    return Amount(1000).Pow(k);
}
Amount PowerOf10(int k) {
    return Amount(10).Pow(k);
}

TEST(UnitNotation, ShowsTheWorkedExamples) {
    struct Case {
        Amount value;
        const char* text;
    };
    // The powers of ten sit on the unit boundaries: 10^78 is 1000^26, the last single letter, and
    // 10^81 is 1000^27, the first pair. 10^159 is 1000^53, where (53 - 1) / 26 = 2 picks B and the
    // remainder 0 picks A.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.0A"},
        {1999, "1.9A"},  // truncated, never rounded
        {12345, "12.3A"},
        {999999, "999.9A"},
        {1000000, "1.0B"},
        {1234567, "1.2B"},
        {1999999, "1.9B"},
        {PowerOf10(78), "1.0Z"},
        {PowerOf10(81), "1.0AA"},
        {PowerOf10(159), "1.0BA"},
        {PowerOf10(80) * Amount(5), "500.0Z"},
        {-5, "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(BigIntegerManager::GetUnit(c.value), c.text);
    }
}

// For 12345 the leading group is 12, the unit index is 1 and the point is the first digit of the
// next group, 3. The second amount has 987 as its next group, so the point is 9 and the mantissa
// stays 999 instead of rounding up to the next unit.
TEST(UnitNotation, SplitsAnAmountIntoMantissaIndexAndPoint) {
    auto size = BigIntegerManager::GetSize(Amount(12345));
    EXPECT_EQ(size.mantissa, 12);
    EXPECT_EQ(size.index, 1);
    EXPECT_EQ(size.point, 3);
    size = BigIntegerManager::GetSize(PowerOf1000(5) * Amount(999) + PowerOf1000(4) * Amount(987));
    EXPECT_EQ(size.mantissa, 999);
    EXPECT_EQ(size.index, 5);
    EXPECT_EQ(size.point, 9);
    size = BigIntegerManager::GetSize(Amount(42));
    EXPECT_EQ(size.mantissa, 42);
    EXPECT_EQ(size.index, 0);
    EXPECT_EQ(BigIntegerManager::GetPoint(123456), 4);
}

TEST(UnitNotation, TableGrowsPastJZ) {
    EXPECT_EQ(BigIntegerManager::GetUnit(PowerOf1000(286)), "1.0JZ");
    EXPECT_EQ(BigIntegerManager::GetUnit(PowerOf1000(286) * Amount(999)), "999.0JZ");
    // The first build ends at JZ (index 286); the next power of 1000 needs five more groups.
    EXPECT_EQ(BigIntegerManager::GetUnit(PowerOf1000(287)), "1.0KA");
    // A first build ending at index 286 holds 287 entries, with index 0 for plain numbers. Five
    // more groups of 26 make 417, which is 288 + 129. It is a lower bound because another test may
    // already have grown the shared table further.
    EXPECT_GE(BigIntegerManager::Units().size(), 288u + 129u);
    EXPECT_EQ(BigIntegerManager::Units()[287], "KA");
    EXPECT_EQ(BigIntegerManager::GetUnit(PowerOf1000(702) * Amount(12)), "12.0ZZ");
}

// Whether text is well-formed UTF-8 (shortest forms, no surrogates), as a JSON writer wants it.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length: 110 means two bytes, 1110
        // three and 11110 four. A stray continuation byte such as 0x80 matches none of them, gets
        // length 0 and is refused on the next line.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask strips the length marker from the first byte: 0x1F is left for two bytes, 0x0F
        // for three and 0x07 for four.
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by length. A smaller code in that many
        // bytes is an overlong form: C0 80 decodes to 0, below 0x80, and is refused.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// The code points of a unit, from its UTF-8 text.
std::vector<std::uint32_t> CodePoints(const std::string& text) {
    // Nothing is validated here: a truncated sequence would be read past its end. Callers check
    // the text with IsUtf8 first, as the loop over the units does.
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

TEST(UnitNotation, UnitsPastZZKeepTheFormulaAsValidText) {
    // Index 26n + j: the first character has code 64 + n, the second is the j-th letter.
    BigIntegerManager::GetUnit(PowerOf1000(5000));
    const auto& units = BigIntegerManager::Units();
    // Fatal, because the loop below indexes up to 5000 and would run off a shorter table.
    ASSERT_GT(units.size(), 5000u);
    for (std::size_t k = 1; k <= 5000; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(IsUtf8(units[k]));
        // Index 0 is the empty place for plain numbers, so letters count from k - 1. For k = 703,
        // 702 / 26 gives n = 27 and the remainder is 0, hence code 91 and then A.
        const std::size_t n = (k - 1) / 26;
        const auto j = static_cast<std::uint32_t>((k - 1) % 26);
        const std::vector<std::uint32_t> expected =
            n == 0 ? std::vector<std::uint32_t>{'A' + j}
                   : std::vector<std::uint32_t>{static_cast<std::uint32_t>(64 + n), 'A' + j};
        ASSERT_EQ(CodePoints(units[k]), expected);
    }
    EXPECT_EQ(units[703], "[A");  // the first unit past ZZ
    // Code 128 and above need two bytes: an amount of about 4,996 digits reaches them.
    const std::string text = BigIntegerManager::GetUnit(PowerOf10(4996));
    EXPECT_TRUE(IsUtf8(text)) << text;
    // By default dump() throws on a string that is not valid UTF-8, so this would catch a first
    // character written as one raw byte.
    EXPECT_NO_THROW(nlohmann::json(text).dump());
}

// The display text read off the decimal digits: the leading group, its next digit, the unit.
std::string FromDigits(const std::string& digits) {
    // Needs at least one digit, and a unit table already grown to this index. For "12345" the
    // index is 4 / 3 = 1 and the lead is 5 - 3 = 2 digits, giving "12", then "3", then A.
    const std::size_t index = (digits.size() - 1) / 3;
    const std::size_t lead = digits.size() - 3 * index;
    if (index == 0) return digits;
    return digits.substr(0, lead) + "." + digits.substr(lead, 1) + BigIntegerManager::Units()[index];
}

TEST(UnitNotation, AnyAmountShowsItsLeadingDigits) {
    // A fixed seed with the raw engine output gives the same digits on every run and platform, so
    // a failure can be repeated.
    std::mt19937 random(7);
    // The lengths sit around changes of unit: 81 digits is still Z with a three-digit lead, while
    // 82 digits is AA with one. 859 digits is the first length at JZ, 2107 the first at ZZ, and
    // 4996 the first whose unit starts with a two-byte character.
    for (int digits : {4, 5, 6, 80, 81, 82, 859, 2106, 2107, 4996, 10000, 100000}) {
        std::string text(1, static_cast<char>('1' + random() % 9));
        while (static_cast<int>(text.size()) < digits) text += static_cast<char>('0' + random() % 10);
        SCOPED_TRACE(digits);
        // GetUnit must come before FromDigits, which indexes the table without growing it.
        const std::string shown = BigIntegerManager::GetUnit(Amount::Parse(text));
        EXPECT_EQ(shown, FromDigits(text));
        EXPECT_TRUE(IsUtf8(shown));
    }
}

TEST(UnitNotation, GrowingKeepsTheUnitsBuilt) {
    BigIntegerManager::GetUnit(Amount(1000));
    // A copy, not a reference: the table is about to grow, and a reference would compare the new
    // contents with themselves.
    const std::vector<std::string> before = BigIntegerManager::Units();
    const auto capacity = BigIntegerManager::UnitCapacity();
    BigIntegerManager::UnitInitialize(5);
    EXPECT_EQ(BigIntegerManager::UnitCapacity(), capacity + 5);
    const auto& after = BigIntegerManager::Units();
    // The argument adds groups rather than setting a total. The table holds one group more than
    // the capacity, plus index 0: a capacity of 10 means 11 * 26 + 1 = 287 entries, and growing by
    // 5 gives 417.
    ASSERT_EQ(after.size(), static_cast<std::size_t>(capacity + 6) * 26 + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}

TEST(UnitNotation, UnitToValueReadsTheNotation) {
    struct Case {
        const char* text;
        Amount value;
    };
    const Case cases[] = {
        {"2.5A", 2500},
        {"0.5A", 500},
        {"1.0A", 1000},
        {"3B", 3000000},
        {"250", 250},
        {"-250", -250},
        {"12.3A", 12300},
        {"1.0AA", PowerOf10(81)},
        {"7.0KA", PowerOf1000(287) * Amount(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BigIntegerManager::UnitToValue(c.text), c.value);
    }
    // Refused forms: a unit of three letters, a unit with no number before it, and a zero whole
    // number with a unit, although "0.5A" above is accepted.
    EXPECT_THROW(BigIntegerManager::UnitToValue("1.0ABC"), AmountFormatError);
    EXPECT_THROW(BigIntegerManager::UnitToValue("A"), AmountFormatError);
    EXPECT_THROW(BigIntegerManager::UnitToValue("0A"), AmountFormatError);
}

TEST(UnitNotation, RoundTripTruncatesToTheShownDigits) {
    const Amount amounts[] = {0,
                              7,
                              999,
                              1000,
                              12345,
                              999999,
                              1234567,
                              PowerOf10(80) * Amount(3) + Amount(12345),
                              PowerOf1000(300) * Amount(45) + PowerOf1000(299) * Amount(678)};
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.ToString());
        const std::string text = BigIntegerManager::GetUnit(a);
        const Amount back = BigIntegerManager::UnitToValue(text);
        // The cut-off digits are lost, so the value read back can only be equal or smaller, yet it
        // must show the same text. 12345 shows as "12.3A" and comes back as 12300; below 1000
        // there is no unit and nothing is lost.
        EXPECT_LE(back, a);
        EXPECT_EQ(BigIntegerManager::GetUnit(back), text);
        if (a < Amount(1000)) {
            EXPECT_EQ(back, a);
        }
    }
    EXPECT_EQ(BigIntegerManager::UnitToValue(BigIntegerManager::GetUnit(Amount(12345))), Amount(12300));
}

}  // namespace
