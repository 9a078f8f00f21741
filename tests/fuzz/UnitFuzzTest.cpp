// The unit notation against random amounts and texts: any amount shows its leading digits as
// valid UTF-8, the text reads back to at most the amount, and reading any text either gives
// an amount or a format error.

#include <nlohmann/json.hpp>

#include "Fuzz.h"
#include "economy/BigIntegerManager.h"

namespace {

std::string Digits(std::mt19937_64& random, std::size_t count) {
    std::string text(1, static_cast<char>('1' + fuzz::Below(random, 9)));
    while (text.size() < count) text += static_cast<char>('0' + fuzz::Below(random, 10));
    return text;
}

// What the display text must be, read off the decimal digits.
std::string Expected(const std::string& digits) {
    const std::size_t index = (digits.size() - 1) / 3;
    if (index == 0) return digits;
    const std::size_t lead = digits.size() - 3 * index;
    return digits.substr(0, lead) + "." + digits.substr(lead, 1) + BigIntegerManager::Units().at(index);
}

TEST(UnitFuzz, AmountsShowTheirLeadingDigitsAsValidText) {
    fuzz::Run([](std::mt19937_64& random) {
        // Mostly the amounts of play, now and then far past ZZ.
        const std::size_t count =
            1 + (fuzz::Below(random, 10) == 0 ? fuzz::Below(random, 12000) : fuzz::Below(random, 2106));
        const std::string digits = Digits(random, count);
        const Amount amount = Amount::Parse(digits);
        const std::string shown = BigIntegerManager::GetUnit(amount);
        ASSERT_EQ(shown, Expected(digits));
        ASSERT_NO_THROW(nlohmann::json(shown).dump()) << "not valid UTF-8";
        if (count <= 2106) {  // units of capitals only: the parser reads them
            const Amount back = BigIntegerManager::UnitToValue(shown);
            ASSERT_LE(back, amount);
            ASSERT_EQ(BigIntegerManager::GetUnit(back), shown);
        }
        ASSERT_EQ(BigIntegerManager::GetUnit(-Amount::Parse(digits.substr(0, 9))), "-" + digits.substr(0, 9));
    });
}

TEST(UnitFuzz, AnyTextReadsOrFailsAsAFormatError) {
    const std::string alphabet = "0123456789.-ABZaz \xC3";
    fuzz::Run([&](std::mt19937_64& random) {
        std::string text;
        const std::size_t length = fuzz::Below(random, 12);
        for (std::size_t i = 0; i < length; ++i) text += alphabet[fuzz::Below(random, alphabet.size())];
        try {
            BigIntegerManager::UnitToValue(text);
        } catch (const AmountFormatError&) {
        } catch (const std::exception& e) {
            FAIL() << text << ": " << e.what();
        }
    });
}

}  // namespace
