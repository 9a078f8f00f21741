/*
 * Implements Amount's arithmetic, comparison and conversions on a GMP integer of arbitrary size.
 * The operators build a new Amount and leave their operands unchanged. TryParse and TryToInt32
 * report failure as nullopt, while a zero divisor or a negative exponent throws std::domain_error.
 */
#include "economy/Amount.h"

// The desktop's backend: GMP.
#if !defined(ISLAND_AMOUNT_CPP_INT)

#include <cmath>
#include <limits>

std::optional<Amount> Amount::TryParse(std::string_view text) {
    if (!IsDecimal(text)) return std::nullopt;
    Amount a;
    // GMP accepts the validated form as it stands (leading zeros and "-0" included).
    a.value.set_str(std::string(text), 10);
    return a;
}

std::string Amount::ToString() const {
    return value.get_str(10);
}

Amount Amount::operator-() const {
    return Amount(mpz_class(-value));
}
Amount Amount::operator+(const Amount& o) const {
    return Amount(mpz_class(value + o.value));
}
Amount Amount::operator-(const Amount& o) const {
    return Amount(mpz_class(value - o.value));
}
Amount Amount::operator*(const Amount& o) const {
    return Amount(mpz_class(value * o.value));
}

Amount Amount::operator/(const Amount& o) const {
    if (o.IsZero()) throw std::domain_error("Amount division by zero");
    mpz_class q;
    // Truncates toward zero: -7 / 2 gives -3 and operator% gives -1, so quotient * divisor +
    // remainder is the dividend again.
    mpz_tdiv_q(q.get_mpz_t(), value.get_mpz_t(), o.value.get_mpz_t());
    return Amount(std::move(q));
}

Amount Amount::operator%(const Amount& o) const {
    if (o.IsZero()) throw std::domain_error("Amount remainder by zero");
    mpz_class r;
    mpz_tdiv_r(r.get_mpz_t(), value.get_mpz_t(), o.value.get_mpz_t());
    return Amount(std::move(r));
}

int Amount::Compare(const Amount& o) const {
    int c = cmp(value, o.value);
    return (c > 0) - (c < 0);
}

Amount Amount::Pow(std::int32_t exponent) const {
    // Tested before the cast, which would turn -1 into a huge unsigned exponent.
    if (exponent < 0) throw std::domain_error("Amount power with a negative exponent");
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), value.get_mpz_t(), static_cast<unsigned long>(exponent));
    return Amount(std::move(r));
}

std::optional<std::int32_t> Amount::TryToInt32() const {
    static_assert(sizeof(long) >= sizeof(std::int32_t));
    // get_si keeps only the low bits of a value too big for long, so the fit is tested first.
    if (!mpz_fits_slong_p(value.get_mpz_t())) return std::nullopt;
    long v = value.get_si();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

float Amount::ToFloat() const {
    const mpz_srcptr v = value.get_mpz_t();
    const std::size_t bits = mpz_sizeinbase(v, 2);
    constexpr std::size_t kMantissa = std::numeric_limits<float>::digits;  // 24
    if (bits <= kMantissa) return static_cast<float>(value.get_si());
    // Keep the top 24 bits and round the rest to nearest, ties to even.
    const std::size_t shift = bits - kMantissa;
    mpz_class top;
    mpz_tdiv_q_2exp(top.get_mpz_t(), v, shift);  // |top| < 2^24, sign kept
    // Bit tests on a negative mpz see two's complement, so the dropped bits are read from the
    // magnitude.
    mpz_class magnitude = abs(value);
    const bool halfBit = mpz_tstbit(magnitude.get_mpz_t(), shift - 1);
    const bool sticky = mpz_scan1(magnitude.get_mpz_t(), 0) < shift - 1;
    long mantissa = top.get_si();
    // 16777219 has 25 bits: shift is 1, top is 8388609 and odd, the half bit is set, so it rounds
    // to 8388610 and gives 16777220.
    if (halfBit && (sticky || (mantissa & 1))) mantissa += Sign();
    if (shift > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Sign() * std::numeric_limits<float>::infinity();
    return std::ldexp(static_cast<float>(mantissa), static_cast<int>(shift));
}

std::size_t Amount::DecimalDigits() const {
    // In base 10 GMP's size is exact or one too high; the sign is not counted and zero gives 1.
    return mpz_sizeinbase(value.get_mpz_t(), 10);
}

#endif
