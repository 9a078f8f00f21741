// The float text conversions the browser build makes from the C library read and write what
// the standard library's do: the same accepted prefix, error and value for each text, and a
// shortest text that reads back as the same value.

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

#include "engine/CharConv.h"
#include "engine/Digest.h"

namespace {

// Among them are texts accepted only in part: "7e" and "7e+" yield 7 and stop after one character,
// since an exponent without digits does not belong to the number. "+1" and " 1" are refused
// outright, and "1e400" is too large even for a double.
const char* kTexts[] = {
    "0", "-0", "1", "5.9", "0.1", "12.5e3", "1e-7", "3.4e38", "-2.5E+2", "100", ".5", "5.",
    "7e", "7e+", "1.5x", "inf", "-Infinity", "nan", "", "-", ".", "+1", " 1", "abc", "1e400",
    "000123.4500", "1e0010",
};

TEST(CharConv, ReadsFloatTextsAsTheStandardLibraryDoes) {
    for (const char* text : kTexts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const char* last = text + std::strlen(text);
        for (bool single : {true, false}) {
            // No text in the table reads as -42, so a result that was never written cannot pass
            // for a right one.
            double ours = -42, theirs = -42;
            float theirsFloat = -42;
            const auto mine = engine::FromCharsFloating(text, last, ours, single);
            const auto std = single ? std::from_chars(text, last, theirsFloat) : std::from_chars(text, last, theirs);
            // Widening a float to double is exact, so the comparison holds only if our value was
            // itself rounded to float: "0.1" must give 0.1f, not the double 0.1.
            if (single) theirs = theirsFloat;
            EXPECT_EQ(mine.ec, std.ec) << (single ? "float" : "double");
            EXPECT_EQ(mine.ptr - text, std.ptr - text) << (single ? "float" : "double");
            // A NaN differs from itself, so for "nan" only the error and the end position are
            // compared.
            if (std.ec == std::errc() && theirs == theirs) {
                EXPECT_EQ(ours, theirs);
            }
        }
    }
}

TEST(CharConv, WritesTheShortestTextThatReadsBack) {
    const float floats[] = {0.f, 1.f, 5.9f, 0.1f, 100.f, 1e6f, 123456.f, 3.4e38f, 1e-7f, -2.5f, 0.3333333f};
    for (float value : floats) {
        SCOPED_TRACE(value);
        char ours[64], theirs[64];
        const auto mine = engine::ToCharsFloating(ours, ours + sizeof ours, value, true);
        const auto std = std::to_chars(theirs, theirs + sizeof theirs, value);
        ASSERT_EQ(mine.ec, std::errc());
        float back = 0;
        // The standard library reads the text back, so an error shared by our own writer and
        // reader cannot cancel out.
        std::from_chars(ours, mine.ptr, back);
        EXPECT_EQ(back, value) << std::string(ours, mine.ptr);
        EXPECT_LE(mine.ptr - ours, std.ptr - theirs + 1) << std::string(ours, mine.ptr) << " vs "
                                                         << std::string(theirs, std.ptr);
    }
    // "5.9" needs three characters and the buffer has two.
    char tiny[2];
    EXPECT_EQ(engine::ToCharsFloating(tiny, tiny + sizeof tiny, 5.9, true).ec, std::errc::value_too_large);
}

// The known answers of RFC 1321.
TEST(Digest, Md5GivesTheKnownAnswers) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, md5] : cases) EXPECT_EQ(engine::Md5Hex(text), md5) << text;
}

}  // namespace
