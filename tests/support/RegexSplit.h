#pragma once
// The table reader's splitting rule as its regular expressions state it: the oracle the
// reader's own one-pass splitting is compared with.

#include <regex>
#include <string>
#include <string_view>
#include <vector>

// The pieces between the matches of `separator`, empty ones included.
inline std::vector<std::string> RegexSplit(const std::string& text, const std::regex& separator) {
    std::vector<std::string> pieces;
    auto start = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), separator), end; it != end; ++it) {
        pieces.emplace_back(start, (*it)[0].first);
        start = (*it)[0].second;
    }
    pieces.emplace_back(start, text.cend());
    return pieces;
}

inline std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}
