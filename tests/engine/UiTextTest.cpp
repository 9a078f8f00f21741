/*
 * Checks the way from marked-up text to placed glyphs, along with number formatting and glyph
 * rendering. ParseRichText cuts a string into styled runs, and LayoutText breaks those into lines
 * and positions them. Layout is tested twice: with no usable font, where glyph widths are round
 * numbers, and with installed fonts, where widths are measured first. Both use the one shared
 * FontLibrary, so the fixture that takes its fonts away has to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

const TextStyle kBase{Color::white(), 30};

// The closing true is the colorTagged flag: these are the styles expected where a color tag set
// the colour, which kBase does not claim even for an equal colour.
TextStyle With(Color color, float size = 30, bool bold = false, bool italic = false) {
    return {color, size, bold, italic, true};
}

}  // namespace

TEST(RichTextTest, TagsBecomeRunsAndMistakesStayText) {
    const Color red = Color::Hex(0xFF0000), blue = Color::Hex(0x6DBCFC);
    TextStyle big = kBase;
    big.size = 40;
    TextStyle bold = kBase;
    bold.bold = true;
    TextStyle italic = kBase;
    italic.italic = true;
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Inner tags inherit from outer ones, so "blue" is also 40 high. Text that is not a valid tag
    // pair joins its neighbours of the same style in one run. In the crossed case </b> arrives
    // while <i> is the innermost open tag, so it stays text; <b> is then never closed and stays
    // text too, while x is italic.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"a<color=#FF0000>b</color>c", {{"a", kBase}, {"b", With(red)}, {"c", kBase}}},
        {"<color=#00ff0080>x</color>", {{"x", With(Color::Hex(0x00FF00, 128 / 255.f))}}},
        {"<size=40>big <color=#6DbCFC>blue</color></size>!",
         {{"big ", big}, {"blue", With(blue, 40)}, {"!", kBase}}},
        {"<color=#6DbCFC><size=34> +10 / 5s</size></color>", {{" +10 / 5s", With(blue, 34)}}},
        {"<b>bold</b> <i>it</i>", {{"bold", bold}, {" ", kBase}, {"it", italic}}},
        {"<color=red>r</color>", {{"r", With(red)}}},
        {"line\n<b>two</b>", {{"line\n", kBase}, {"two", bold}}},
        {"<b></b>", {}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        {"<color=#FFF>x</color>", {{"<color=#FFF>x</color>", kBase}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", kBase}}},
        {"<b>never closed", {{"<b>never closed", kBase}}},
        {"closed only</b>", {{"closed only</b>", kBase}}},
        {"<b><i>x</b></i>", {{"<b>", kBase}, {"x</b>", italic}}},
        {"a < b > c <unknown>", {{"a < b > c <unknown>", kBase}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto runs = ParseRichText(c.text, kBase);
        // Has to stop the test on a mismatch, since the loop indexes both lists by the size of
        // one.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].style.size, c.runs[i].style.size);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].style.bold);
            EXPECT_EQ(runs[i].style.italic, c.runs[i].style.italic);
            EXPECT_EQ(runs[i].style.colorTagged, c.runs[i].style.colorTagged);
            EXPECT_NEAR(runs[i].style.color.r, c.runs[i].style.color.r, 1e-6f);
            EXPECT_NEAR(runs[i].style.color.g, c.runs[i].style.color.g, 1e-6f);
            EXPECT_NEAR(runs[i].style.color.b, c.runs[i].style.color.b, 1e-6f);
            EXPECT_NEAR(runs[i].style.color.a, c.runs[i].style.color.a, 1e-6f);
        }
    }
}

// Without font files every glyph is half its size wide: exact numbers to check the breaking.
class FixedFontTest : public ::testing::Test {
protected:
    // The sink is installed before the paths change, so a complaint raised while switching fonts
    // is caught too. The line arrives as a view and is copied into a string to be kept.
    FixedFontTest() {
        SetLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        FontLibrary::Main().SetFontPaths({"/nonexistent/font.ttf"}, {});
    }
    // The sink points into this object, so it must go before the object does. The default paths
    // are restored because the tests with real fonts use the same library.
    ~FixedFontTest() override {
        SetLogSink({});
        FontLibrary::Main().SetFontPaths(FontLibrary::DefaultMainPaths(),
                                         FontLibrary::DefaultFallbackPaths());
    }

    static TextLayout Lay(const std::string& text, float width, TextAnchor alignment = TextAnchor::UpperLeft,
                          bool wrap = true) {
        TextSettings s;
        // The top edge is y 0 and the text runs downwards into negative y, 500 units deep. At size
        // 20 each glyph is 10 wide.
        s.rect = {0, -500, width, 500};
        s.alignment = alignment;
        s.wrap = wrap;
        return LayoutText(ParseRichText(text, {Color::white(), 20}), s, FontLibrary::Main());
    }

    std::vector<std::string> errors;
};

TEST_F(FixedFontTest, MissingFontsAreReportedOnceAndTextIsStillMeasured) {
    TextLayout first = Lay("abc", 100);
    Lay("more text", 100);
    // Two layouts, one message: a missing font must not fill the log with every text that is laid
    // out.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FLOAT_EQ(first.size.x, 30);
    EXPECT_EQ(first.glyphs.size(), 3u);
}

TEST_F(FixedFontTest, WrapsBetweenWordsAndInsideWordsTooWideForTheLine) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        int lines;
    };
    // Each character (spaces too) is 10 wide.
    const Case cases[] = {
        {"aaaa bbbb cccc dddd", 1000, true, 1},
        {"aaaa bbbb cccc dddd", 95, true, 2},  // "aaaa bbbb" is 90
        {"aaaa bbbb cccc dddd", 90, true, 2},  // fits exactly
        {"aaaa bbbb cccc dddd", 45, true, 4},
        {"aaaa bbbb cccc dddd", 35, true, 8},  // every word splits into 3 + 1
        {"aaaa bbbb cccc dddd", 35, false, 1},
        {"a\nb\n\nc", 1000, true, 4},
        {"<size=40>aa</size> bb", 50, true, 2},  // the big word is 40 of the 50
        {"", 100, true, 0},
    };
    // Compares only the number of lines; what the lines hold is checked in the next test.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
        EXPECT_EQ(Lay(c.text, c.width, TextAnchor::UpperLeft, c.wrap).lines.size(),
                  static_cast<size_t>(c.lines));
    }
}

TEST_F(FixedFontTest, SpacesAtAWrapVanishAndLinesAlign) {
    // The first word and three spaces need 70 of the 60 available. Both lines must still measure
    // 40, so the spaces count towards neither, and right alignment starts the second line at 60 -
    // 40 = 20.
    TextLayout layout = Lay("aaaa   bbbb", 60, TextAnchor::UpperRight);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 40);
    EXPECT_FLOAT_EQ(layout.lines[1].width, 40);
    // Right-aligned: the second line's first glyph starts 40 from the right edge.
    const PlacedGlyph& b = layout.glyphs[static_cast<size_t>(layout.lines[1].firstGlyph)];
    EXPECT_EQ(b.codepoint, U'b');
    EXPECT_FLOAT_EQ(b.position.x, 20);

    TextLayout centred = Lay("ab", 100, TextAnchor::MiddleCenter);
    // Ascent 16, descent -4 at size 20: the line box is 20 high, centred in 500.
    EXPECT_FLOAT_EQ(centred.glyphs[0].position.x, 40);
    // The box is centred on y -250, so its top is at -240 and the baseline 16 lower, at -256.
    EXPECT_FLOAT_EQ(centred.lines[0].baseline, -250 + 10 - 16);
}

TEST_F(FixedFontTest, TallerPartsMakeTallerLinesAndTruncateDropsWhatDoesNotFit) {
    TextLayout layout = Lay("a\n<size=40>b</size>\nc", 100);
    ASSERT_EQ(layout.lines.size(), 3u);
    float firstGap = layout.lines[0].baseline - layout.lines[1].baseline;
    float secondGap = layout.lines[1].baseline - layout.lines[2].baseline;
    EXPECT_FLOAT_EQ(firstGap, 4 + 32);  // descent of the small line + ascent of the big one
    EXPECT_FLOAT_EQ(secondGap, 8 + 16);
    // The first line's ascent, the two gaps between baselines, and the last line's descent: 80 in
    // all.
    EXPECT_FLOAT_EQ(layout.size.y, 16 + 36 + 24 + 4);

    TextSettings s;
    // Lines of 20 in a height of 50: two take 40, and a third would need 60.
    s.rect = {0, 0, 100, 50};
    s.truncate = true;
    auto runs = ParseRichText("one\ntwo\nthree\nfour", {Color::white(), 20});
    EXPECT_EQ(LayoutText(runs, s, FontLibrary::Main()).lines.size(), 2u);
}

TEST(FontTest, HangulComesFromTheMainFaceAndLongTextWrapsByMeasure) {
    FontLibrary& fonts = FontLibrary::Main();
    ASSERT_TRUE(fonts.HasFonts()) << "fonts-nanum and fonts-dejavu-core are dependencies";
    auto hangul = fonts.Find(U'마');
    EXPECT_EQ(hangul.font, 0);
    EXPECT_NE(hangul.glyph, 0);
    EXPECT_GT(fonts.Advance(hangul, 30), 10);

    // Three words fit a line: twelve words make four lines, whatever the face's metrics.
    TextSettings measure;
    // Without wrapping, the width of the result is the natural width of the text.
    measure.wrap = false;
    const TextStyle style{Color::white(), 30};
    float threeWords = LayoutText(ParseRichText("마을 마을 마을", style), measure, fonts).size.x;
    ASSERT_GT(threeWords, 0);
    std::string text;
    for (int i = 0; i < 12; ++i) text += i ? " 마을" : "마을";
    TextSettings narrow;
    // One unit of slack keeps rounding from pushing the third word out, while a fourth word still
    // cannot fit.
    narrow.rect = {0, 0, threeWords + 1, 1000};
    EXPECT_EQ(LayoutText(ParseRichText(text, style), narrow, fonts).lines.size(), 4u);
}

TEST(FormatN0Test, GroupsThousands) {
    struct IntCase {
        long long value;
        const char* text;
    };
    // The lowest value is the hard one: its magnitude is one more than a long long can hold, so
    // simply negating it would overflow.
    const IntCase ints[] = {{0, "0"},
                            {7, "7"},
                            {999, "999"},
                            {1000, "1,000"},
                            {1234567, "1,234,567"},
                            {100000, "100,000"},
                            {-999, "-999"},
                            {-1000, "-1,000"},
                            {LLONG_MAX, "9,223,372,036,854,775,807"},
                            {LLONG_MIN, "-9,223,372,036,854,775,808"}};
    for (const IntCase& c : ints) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;

    struct DoubleCase {
        double value;
        const char* text;
    };
    // Halves round away from zero, so 2.5 gives 3 where rounding to even would give 2. A result of
    // zero loses its sign, rounding up may add a digit group, and 1e20 is beyond the range of long
    // long.
    const DoubleCase doubles[] = {{1234.4, "1,234"},
                                  {1234.5, "1,235"},
                                  {2.5, "3"},
                                  {-2.5, "-3"},
                                  {-0.4, "0"},
                                  {999999.5, "1,000,000"},
                                  {1e20, "100,000,000,000,000,000,000"}};
    for (const DoubleCase& c : doubles) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

TEST(FontTest, DistanceFieldRisesFromTheMarginIntoTheGlyph) {
    FontLibrary& fonts = FontLibrary::Main();
    ASSERT_TRUE(fonts.HasFonts());
    auto ref = fonts.Find(U'l');
    const Font* font = fonts.FontAt(ref.font);
    constexpr int kPad = 6;
    constexpr unsigned char kEdge = 128;
    // A slope of 128 / 6, about 21 levels a pixel, takes the edge value of 128 down to 0 across
    // the six pixels of padding.
    Font::Bitmap sdf = font->RenderSdf(ref.glyph, 48, kPad, kEdge, 128.f / kPad);
    ASSERT_GT(sdf.width, 2 * kPad);
    ASSERT_GT(sdf.height, 2 * kPad);
    // The margin's outer corner is a whole padding away from the outline: the darkest value.
    EXPECT_LT(sdf.pixels[0], 10);
    // Across the middle row: rising to a peak inside the stroke, falling again, above the
    // edge value only for a stroke's width.
    const unsigned char* row = &sdf.pixels[static_cast<size_t>(sdf.height / 2 * sdf.width)];
    int peak = static_cast<int>(std::max_element(row, row + sdf.width) - row);
    // Twenty levels above the edge is nearly a pixel inside the outline at this slope.
    EXPECT_GT(row[peak], kEdge + 20);
    // The letter is a single upright stroke, so the row has one peak and no dip on either side of
    // it.
    for (int x = 1; x <= peak; ++x) EXPECT_GE(row[x], row[x - 1]) << x;
    for (int x = peak + 1; x < sdf.width; ++x) EXPECT_LE(row[x], row[x - 1]) << x;
    int inside =
        static_cast<int>(std::count_if(row, row + sdf.width, [](unsigned char v) { return v >= kEdge; }));
    EXPECT_GT(inside, 2);
    EXPECT_LT(inside, sdf.width - 2 * kPad);
    // The top-left corner sits above the baseline and a padding left of the glyph's ink.
    EXPECT_LT(sdf.yOffset, -20);
    EXPECT_LE(sdf.xOffset, 0);
    // A space has no outline, so its bitmap is empty.
    EXPECT_FALSE(font->RenderSdf(fonts.Find(U' ').glyph, 48, kPad, kEdge, 128.f / kPad).width > 0);
}

TEST(FontTest, CharactersTheMainFaceDoesNotDrawComeFromAFallback) {
    FontLibrary& fonts = FontLibrary::Main();
    ASSERT_TRUE(fonts.HasFonts());
    // A rare syllable (outside the common 2,350) and a symbol of DejaVu's.
    for (char32_t c : {U'\uAC0E', U'\u2603'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        auto ref = fonts.Find(c);
        ASSERT_NE(ref.glyph, 0);
        // A glyph number alone does not prove there is something to draw, so the bitmap must have
        // a width as well.
        EXPECT_GT(fonts.FontAt(ref.font)->RenderSdf(ref.glyph, 48, 6, 128, 128.f / 6).width, 0);
    }
    // Having fallbacks must not draw ordinary letters and spaces away from the main face.
    EXPECT_EQ(fonts.Find(U'A').font, 0);
    EXPECT_EQ(fonts.Find(U' ').font, 0);
}
