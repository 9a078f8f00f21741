#include "economy/Amount.h"

// What both backends share; the arithmetic is in AmountGmp.cpp and AmountCppInt.cpp.

#include <cmath>

AmountFormatError::AmountFormatError(std::string_view text)
    : std::invalid_argument("not a decimal integer: \"" + std::string(text) + "\"") {}

bool Amount::IsDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

Amount Amount::Parse(std::string_view text) {
    if (auto a = TryParse(text)) return *a;
    throw AmountFormatError(text);
}

std::int32_t Amount::ToInt32() const {
    if (auto v = TryToInt32()) return *v;
    throw std::overflow_error("Amount " + ToString() + " is outside the 32-bit range");
}

std::optional<std::int32_t> TruncatedSeconds(float seconds) {
    if (!std::isfinite(seconds)) return std::nullopt;
    float whole = std::trunc(seconds);
    // 2^31 is exactly representable; every float below it and at or above -2^31 fits.
    if (whole >= 2147483648.0f || whole < -2147483648.0f) return std::nullopt;
    return static_cast<std::int32_t>(whole);
}
