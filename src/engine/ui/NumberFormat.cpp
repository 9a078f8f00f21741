#include "engine/ui/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// digits: a run of decimal digits without sign.
std::string Group(const std::string& digits, bool negative) {
    std::string out = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string FormatN0(long long value) {
    // The magnitude as unsigned, so the most negative value has one too.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return Group(std::to_string(magnitude), value < 0);
}

std::string FormatN0(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    double rounded = std::round(value);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::abs(rounded));
    return Group(buffer, rounded < 0);
}

}  // namespace engine
