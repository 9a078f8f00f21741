/*
 * Pins down how Amount, a whole number of unbounded size, reads text, calculates, compares and
 * converts to machine types. Values go in through Parse or from small integers and are mostly
 * checked through ToString, so that an expected result can be longer than a built-in integer
 * holds. Failures come in two forms: the throwing calls raise an exception, and the Try variants
 * give an empty result. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/Amount.h"

namespace {

TEST(Amount, ParsesOnlyPlainDecimalText) {
    struct Case {
        const char* text;
        const char* value;  // nullptr: a format failure
    };
    const Case cases[] = {
        {"0", "0"},
        {"007", "7"},
        {"-5", "-5"},
        {"-0", "0"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"", nullptr},
        {"-", nullptr},
        {"+5", nullptr},
        {" 5", nullptr},
        {"5 ", nullptr},
        {"1.5", nullptr},
        {"1e3", nullptr},
        {"12a", nullptr},
        {"--1", nullptr},
        {"1,000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Amount::TryParse(c.text);
        // Bad text is tried through both entry points, so that TryParse and Parse can't come to
        // disagree about what a number is.
        if (!c.value) {
            EXPECT_FALSE(parsed);
            EXPECT_THROW(Amount::Parse(c.text), AmountFormatError);
        } else {
            ASSERT_TRUE(parsed);
            // The text comes back in its shortest form: "007" as "7", and "-0" as "0" because zero
            // has no sign.
            EXPECT_EQ(parsed->ToString(), c.value);
        }
    }
}

TEST(Amount, DivisionTruncatesAndRemainderFollowsTheDividend) {
    struct Case {
        int a, b, quotient, remainder;
    };
    // Each row satisfies a = quotient * b + remainder: for -7 and 2 that is -3 * 2 + -1. Rounding
    // down instead would give -4 and 1.
    const Case cases[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {1, 5, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(Amount(c.a) / Amount(c.b), Amount(c.quotient));
        EXPECT_EQ(Amount(c.a) % Amount(c.b), Amount(c.remainder));
    }
    EXPECT_THROW(Amount(1) / Amount(0), std::domain_error);
    EXPECT_THROW(Amount(1) % Amount(0), std::domain_error);
}

TEST(Amount, ArithmeticIsExactBeyondMachineIntegers) {
    // Twenty nines are more than an unsigned 64-bit integer holds. The square below is 10^40 - 2 *
    // 10^20 + 1, so a lost carry or low digit would show.
    const Amount big = Amount::Parse("99999999999999999999");
    EXPECT_EQ((big + Amount(1)).ToString(), "100000000000000000000");
    EXPECT_EQ((big * big).ToString(), "9999999999999999999800000000000000000001");
    EXPECT_EQ((Amount(0) - big).ToString(), "-99999999999999999999");
    EXPECT_EQ(Amount(1000).Pow(3).ToString(), "1000000000");
    EXPECT_EQ(Amount(-2).Pow(3), Amount(-8));
    EXPECT_EQ(Amount(5).Pow(0), Amount(1));
    EXPECT_THROW(Amount(5).Pow(-1), std::domain_error);
}

TEST(Amount, CompareGivesMinusOneZeroOrOne) {
    EXPECT_EQ(Amount(3).Compare(Amount(1000)), -1);
    EXPECT_EQ(Amount(1000).Compare(Amount(3)), 1);
    // The two differ in their last digit alone. Compared as doubles they would be equal, since
    // 10^22 + 1 rounds to 10^22.
    EXPECT_EQ(Amount::Parse("10000000000000000000001").Compare(Amount::Parse("10000000000000000000000")), 1);
    EXPECT_EQ(Amount(-4).Compare(Amount(-4)), 0);
    EXPECT_LT(Amount(-5), Amount(2));
}

TEST(Amount, ConvertsToInt32OnlyInRange) {
    EXPECT_EQ(Amount::Parse("2147483647").ToInt32(), 2147483647);
    EXPECT_EQ(Amount::Parse("-2147483648").ToInt32(), std::numeric_limits<std::int32_t>::min());
    // One past either end of the range must throw, not wrap around to the other sign.
    EXPECT_THROW(Amount::Parse("2147483648").ToInt32(), std::overflow_error);
    EXPECT_THROW(Amount::Parse("-2147483649").ToInt32(), std::overflow_error);
    EXPECT_FALSE(Amount::Parse("99999999999999999999").TryToInt32());
}

TEST(Amount, ConvertsToTheNearestFloat) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"0", 0.f},
        {"16777217", 16777216.f},  // 2^24 + 1: a tie, to even
        {"16777219", 16777220.f},  // 2^24 + 3: a tie, to even (upwards)
        {"16777218", 16777218.f},  // exact
        {"33554435", 33554436.f},  // 2^25 + 3: above the half, up
        {"-16777219", -16777220.f},
        {"1000000000000000000000", 1e21f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Amount::Parse(c.text).ToFloat(), c.expected);
    }
    // 10^60 is far above the largest finite float, about 3.4 * 10^38, and becomes infinity instead
    // of an exception.
    EXPECT_TRUE(std::isinf(Amount(10).Pow(60).ToFloat()));
}

TEST(Amount, CycleTimesTruncateTowardZero) {
    EXPECT_EQ(TruncatedSeconds(5.9f), 5);
    EXPECT_EQ(TruncatedSeconds(1.0f), 1);
    EXPECT_EQ(TruncatedSeconds(0.99f), 0);
    EXPECT_EQ(TruncatedSeconds(-1.5f), -1);
    // NaN and 3e9, which is above 2147483647, have no 32-bit value, so the result is empty.
    // Casting such a float directly to int would be undefined behaviour.
    EXPECT_FALSE(TruncatedSeconds(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(TruncatedSeconds(3e9f));
}

}  // namespace
