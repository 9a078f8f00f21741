#include <gtest/gtest.h>

#include "economy/BigIntegerManager.h"

namespace {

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
    EXPECT_GE(BigIntegerManager::Units().size(), 288u + 129u);
    EXPECT_EQ(BigIntegerManager::Units()[287], "KA");
    EXPECT_EQ(BigIntegerManager::GetUnit(PowerOf1000(702) * Amount(12)), "12.0ZZ");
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
        EXPECT_LE(back, a);
        EXPECT_EQ(BigIntegerManager::GetUnit(back), text);
        if (a < Amount(1000)) {
            EXPECT_EQ(back, a);
        }
    }
    EXPECT_EQ(BigIntegerManager::UnitToValue(BigIntegerManager::GetUnit(Amount(12345))), Amount(12300));
}

}  // namespace
