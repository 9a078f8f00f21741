#pragma once
// std::from_chars and std::to_chars, floats included. The browser toolchain's library has
// them for integers only; there the float forms are made from the C library, with the same
// accepted text (no leading '+' or spaces, '.' as the point) and the shortest text that reads
// back as the same value.

#include <charconv>
#include <type_traits>

namespace engine {

// The C library's forms, used where the standard library has no float forms (and tested
// against them where it has). `single`: the text is read and written as a float's.
std::from_chars_result FromCharsFloating(const char* first, const char* last, double& value, bool single);
std::to_chars_result ToCharsFloating(char* first, char* last, double value, bool single);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        double parsed = 0;
        auto result = FromCharsFloating(first, last, parsed, std::is_same_v<T, float>);
        if (result.ec == std::errc()) value = static_cast<T>(parsed);
        return result;
    } else
#endif
        return std::from_chars(first, last, value);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>)
        return ToCharsFloating(first, last, static_cast<double>(value), std::is_same_v<T, float>);
    else
#endif
        return std::to_chars(first, last, value);
}

}  // namespace engine
