#include "economy/Amount.h"

// The browser's backend: Boost's header-only cpp_int, where GMP does not build. Its division
// and remainder already truncate toward zero, as GMP's tdiv does.
#if defined(ISLAND_AMOUNT_CPP_INT)

#include <cmath>
#include <limits>

namespace mp = boost::multiprecision;

std::optional<Amount> Amount::TryParse(std::string_view text) {
    if (!IsDecimal(text)) return std::nullopt;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    // cpp_int reads a leading 0 as octal: the digits go in without their leading zeros.
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string_view::npos) return Amount();
    Amount a(AmountInteger(std::string(text.substr(first))));
    if (negative) a.value = -a.value;
    return a;
}

std::string Amount::ToString() const {
    return value.str();
}

Amount Amount::operator-() const {
    return Amount(AmountInteger(-value));
}
Amount Amount::operator+(const Amount& o) const {
    return Amount(AmountInteger(value + o.value));
}
Amount Amount::operator-(const Amount& o) const {
    return Amount(AmountInteger(value - o.value));
}
Amount Amount::operator*(const Amount& o) const {
    return Amount(AmountInteger(value * o.value));
}

Amount Amount::operator/(const Amount& o) const {
    if (o.IsZero()) throw std::domain_error("Amount division by zero");
    return Amount(AmountInteger(value / o.value));
}

Amount Amount::operator%(const Amount& o) const {
    if (o.IsZero()) throw std::domain_error("Amount remainder by zero");
    return Amount(AmountInteger(value % o.value));
}

int Amount::Compare(const Amount& o) const {
    int c = value.compare(o.value);
    return (c > 0) - (c < 0);
}

Amount Amount::Pow(std::int32_t exponent) const {
    if (exponent < 0) throw std::domain_error("Amount power with a negative exponent");
    return Amount(AmountInteger(mp::pow(value, static_cast<unsigned>(exponent))));
}

std::optional<std::int32_t> Amount::TryToInt32() const {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return value.convert_to<std::int32_t>();
}

float Amount::ToFloat() const {
    if (IsZero()) return 0;
    const AmountInteger magnitude = mp::abs(value);
    const std::size_t bits = mp::msb(magnitude) + 1;
    constexpr std::size_t kMantissa = std::numeric_limits<float>::digits;  // 24
    if (bits <= kMantissa) return static_cast<float>(value.convert_to<std::int32_t>());
    // Keep the top 24 bits of the magnitude and round the rest to nearest, ties to even.
    const std::size_t shift = bits - kMantissa;
    const bool halfBit = mp::bit_test(magnitude, static_cast<unsigned>(shift - 1));
    const bool sticky = mp::lsb(magnitude) < shift - 1;
    auto mantissa = AmountInteger(magnitude >> shift).convert_to<std::int64_t>();
    if (halfBit && (sticky || (mantissa & 1))) ++mantissa;
    if (shift > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Sign() * std::numeric_limits<float>::infinity();
    return Sign() * std::ldexp(static_cast<float>(mantissa), static_cast<int>(shift));
}

std::size_t Amount::DecimalDigits() const {
    if (IsZero()) return 1;
    // From the bit length: log10(2) per bit, rounded up so that it is never one too low.
    const double bits = static_cast<double>(mp::msb(mp::abs(value)) + 1);
    constexpr double kLog10Of2 = 0.30102999566398120;
    return static_cast<std::size_t>(std::floor(bits * kLog10Of2 + 1e-9)) + 1;
}

#endif
