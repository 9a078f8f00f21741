#pragma once
// Gold, yields, costs and rewards grow without bound, so they are arbitrary-precision signed
// integers. Amount exposes only the operations the game relies on; division and remainder
// truncate toward zero, as the economy formulas expect.
//
// Two backends give the same results: GMP on the desktop (the fastest), and Boost's
// header-only cpp_int where GMP does not build (the browser), chosen by ISLAND_AMOUNT_CPP_INT.
// The economy tests run against both.

#if defined(ISLAND_AMOUNT_CPP_INT)
#include <boost/multiprecision/cpp_int.hpp>
#else
#include <gmpxx.h>
#endif

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown when a text is not a plain decimal integer ("-" then digits, nothing else).
class AmountFormatError : public std::invalid_argument {
public:
    explicit AmountFormatError(std::string_view text);
};

#if defined(ISLAND_AMOUNT_CPP_INT)
using AmountInteger = boost::multiprecision::cpp_int;
#else
using AmountInteger = mpz_class;
#endif

class Amount {
public:
    Amount() = default;
    Amount(std::int32_t value) : value(static_cast<long>(value)) {}  // NOLINT: exact, so implicit

    // Strict: an optional leading '-', then one or more decimal digits.
    static Amount Parse(std::string_view text);
    static std::optional<Amount> TryParse(std::string_view text);
    static bool IsDecimal(std::string_view text);

    // Plain digits with a leading '-' for negatives: the save-file form.
    std::string ToString() const;

    Amount operator-() const;
    Amount operator+(const Amount& o) const;
    Amount operator-(const Amount& o) const;
    Amount operator*(const Amount& o) const;
    // Truncates toward zero; throws std::domain_error on a zero divisor.
    Amount operator/(const Amount& o) const;
    // Takes the dividend's sign; throws std::domain_error on a zero divisor.
    Amount operator%(const Amount& o) const;
    Amount& operator+=(const Amount& o) { return *this = *this + o; }
    Amount& operator-=(const Amount& o) { return *this = *this - o; }
    Amount& operator*=(const Amount& o) { return *this = *this * o; }
    Amount& operator/=(const Amount& o) { return *this = *this / o; }

    // -1, 0 or 1.
    int Compare(const Amount& o) const;
    bool operator==(const Amount& o) const { return Compare(o) == 0; }
    std::strong_ordering operator<=>(const Amount& o) const { return Compare(o) <=> 0; }

    // Exact; throws std::domain_error on a negative exponent.
    Amount Pow(std::int32_t exponent) const;

    // Exact when in range; throws std::overflow_error outside it.
    std::int32_t ToInt32() const;
    std::optional<std::int32_t> TryToInt32() const;
    // The nearest float (ties to even); only for progress-bar ratios.
    float ToFloat() const;

#if defined(ISLAND_AMOUNT_CPP_INT)
    int Sign() const { return value.sign(); }
#else
    int Sign() const { return sgn(value); }
#endif
    bool IsZero() const { return Sign() == 0; }
    // The number of decimal digits of the magnitude, exact or one too high (1 for zero).
    std::size_t DecimalDigits() const;

    const AmountInteger& Raw() const { return value; }
    explicit Amount(AmountInteger raw) : value(std::move(raw)) {}

private:
    AmountInteger value;
};

// A cycle time in seconds becomes a whole number of seconds by truncation toward zero;
// nothing when it is not finite or outside the 32-bit range.
std::optional<std::int32_t> TruncatedSeconds(float seconds);
