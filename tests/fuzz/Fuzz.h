#pragma once
// What the fuzz cases share: a time budget, a seeded source of bytes and a mutator.
//
// Each case runs for ISLAND_FUZZ_SECONDS (default 2) with the seed ISLAND_FUZZ_SEED (default
// 1), so ./test stays short and repeatable; a longer hunt runs by hand:
//   ISLAND_FUZZ_SECONDS=600 ISLAND_FUZZ_SEED=$RANDOM build/tests/test_fuzz
// A failure prints the input that caused it; keep it among the regression cases.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

inline double BudgetSeconds() {
    const char* text = std::getenv("ISLAND_FUZZ_SECONDS");
    const double seconds = text ? std::atof(text) : 2.0;
    return seconds > 0 ? seconds : 2.0;
}

inline std::uint64_t Seed() {
    const char* text = std::getenv("ISLAND_FUZZ_SEED");
    return text ? std::strtoull(text, nullptr, 10) : 1;
}

// Runs `one` with a fresh generator state per iteration until the budget is spent (at least
// `least` times); stops at the first failure.
template <typename One>
void Run(One one, int least = 100) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(BudgetSeconds());
    std::mt19937_64 random(Seed());
    long iteration = 0;
    for (; iteration < least || std::chrono::steady_clock::now() < end; ++iteration) {
        one(random);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "after " << iteration << " iterations with ISLAND_FUZZ_SEED=" << Seed();
            return;
        }
    }
    ::testing::Test::RecordProperty("inputs", static_cast<int>(iteration));
}

inline std::size_t Below(std::mt19937_64& random, std::size_t n) {
    return n == 0 ? 0 : static_cast<std::size_t>(random() % n);
}

// Built by appending: GCC 12 warns wrongly about "literal" + std::string(...).
inline std::string Appended(std::string text, const char* tail) {
    text += tail;
    return text;
}
inline std::string Quoted(const std::string& text) {
    return Appended(Appended("", "\"") + text, "\"");
}

// Pieces that make parsers and bounds work: structure, extremes, odd text.
inline const std::vector<std::string>& Tokens() {
    static const std::vector<std::string> tokens = {
        "{",
        "}",
        "[",
        "]",
        ",",
        ":",
        "\"",
        "\\",
        "null",
        "true",
        "false",
        "0",
        "-1",
        "1.5",
        "1e400",
        "-0",
        "2147483647",
        "2147483648",
        "-2147483649",
        "18446744073709551616",
        "9007199254740993",
        "\"99999999999\"",
        "\"-100\"",
        "\"007\"",
        "\"\"",
        "\"\\u0000\"",
        "\"\\ud800\"",
        "\"\xC3\xA9\"",
        "\xFF",
        "\xEF\xBB\xBF",
        std::string(64, '['),
        Appended(std::string(64, '{'), "\"a\":"),
        Quoted(std::string(300, '9')),
        "\"gold\"",
        "\"cost\"",
        "\"level\"",
        "\"resourceTime\"",
        "\"island\"",
        "\"resource\"",
        "\"character\"",
        "\"unlockCharacters\"",
        "\"building_Pos\"",
        "\"saveGeneration\"",
        "\"format_gold\"",
        "\"x\"",
        "\r\n",
        "\n",
    };
    return tokens;
}

// A few random edits of `text`: bytes flipped, dropped or inserted, tokens spliced in,
// pieces repeated.
inline std::string Mutate(std::string text, std::mt19937_64& random) {
    const int edits = 1 + static_cast<int>(Below(random, 6));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Below(random, text.size() + 1);
        switch (Below(random, 5)) {
            case 0:
                if (!text.empty() && at < text.size()) text[at] = static_cast<char>(random());
                break;
            case 1:
                text.erase(at, Below(random, 16));
                break;
            case 2:
                text.insert(at, Tokens()[Below(random, Tokens().size())]);
                break;
            case 3: {
                const std::size_t from = Below(random, text.size() + 1);
                text.insert(at, text.substr(from, Below(random, 64)));
                break;
            }
            default:
                text.insert(at, 1, static_cast<char>(random()));
                break;
        }
    }
    return text;
}

}  // namespace fuzz
