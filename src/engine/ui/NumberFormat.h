#pragma once
// The "N0" number format: whole numbers with "," between groups of three digits
// (1234567 -> "1,234,567", -1000 -> "-1,000"). Doubles are rounded half away from zero.

#include <string>

namespace engine {

std::string FormatN0(long long value);
std::string FormatN0(double value);

}  // namespace engine
