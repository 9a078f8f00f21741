/*
 * Turns text into floating-point numbers and back with the C library's strtof, strtod and
 * snprintf, while keeping to the from_chars and to_chars contracts. Reading measures the number by
 * hand first and passes on just that slice, since strtod alone would also take leading spaces, a
 * '+' or hexadecimal. Writing raises the precision until the text reads back as the same value.
 */
#include "engine/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

const char* Digits(const char* p, const char* last) {
    while (p != last && std::isdigit(static_cast<unsigned char>(*p))) ++p;
    return p;
}

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
}

// The end of the longest prefix std::from_chars would read: [-]digits[.digits][e[+-]digits],
// or inf, infinity, nan. nullptr when there is none.
const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // "infinity" has to be tried before "inf", which would match its first three letters and leave
    // "inity" unread.
    for (const char* word : {"infinity", "inf", "nan"})
        if (StartsWithNoCase(p, last, word)) return p + std::strlen(word);
    const char* whole = Digits(p, last);
    const char* end = whole;
    bool anyDigit = whole != p;
    if (end != last && *end == '.') {
        const char* fraction = Digits(end + 1, last);
        anyDigit = anyDigit || fraction != end + 1;
        end = fraction;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    if (!anyDigit) return nullptr;
    if (end != last && (*end == 'e' || *end == 'E')) {
        const char* e = end + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = Digits(e, last);
        // An 'e' without digits is not part of the number: "2e+" ends after the 2.
        if (exponent != e) end = exponent;
    }
    return end;
}

}  // namespace

std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value, bool single) {
    const char* end = NumberEnd(first, last);
    if (!end) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    // strtod sets errno on failure but does not clear it, so an older ERANGE would be taken for
    // this call's.
    errno = 0;
    const double parsed = single ? std::strtof(text.c_str(), nullptr) : std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

std::to_chars_result ToCharsFloating(char* first, char* last, double value, bool single) {
    // The fewest significant digits that read back as the same value, then the shorter of the
    // plain and the exponent form, as std::to_chars picks.
    const int most = single ? FLT_DECIMAL_DIG : DBL_DECIMAL_DIG;
    char best[64] = {};
    for (int digits = 1; digits <= most; ++digits) {
        std::snprintf(best, sizeof best, "%.*g", digits, value);
        const double back = single ? std::strtof(best, nullptr) : std::strtod(best, nullptr);
        // NaN equals nothing, itself included, so the digit limit is what ends its loop.
        if (back == value || digits == most) {
            if (std::strchr(best, 'e')) {
                char plain[64];
                const int exponent = std::atoi(std::strchr(best, 'e') + 1);
                const int decimals = digits - 1 - exponent;
                if (exponent >= 0 && exponent < most + 2 && decimals <= 0) {
                    std::snprintf(plain, sizeof plain, "%.0f", value);
                    // A tie goes to the plain form: 1200000 beats "1.2e+06" at seven characters
                    // each, while 100000 stays "1e+05".
                    if (std::strlen(plain) <= std::strlen(best)) std::strcpy(best, plain);
                }
            }
            break;
        }
    }
    const std::size_t n = std::strlen(best);
    if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, best, n);
    return {first + n, std::errc()};
}

}  // namespace engine
