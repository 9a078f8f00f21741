// The HUD's look as read from assets/hud.json, and the content errors a bad file gives.

#include <gtest/gtest.h>

#include <fstream>

#include "content/hud/HudStyle.h"
#include "economy/CSVReader.h"
#include "support/TestSupport.h"

namespace {

using content::HudStyle;

// Loads the shipped style once per language, so a language lacking a required text or the colours
// and sizes asked for here fails under its own name.
TEST(HudStyle, TheBuiltInFileHasBothLanguages) {
    for (const char* language : {"English", "Korean"}) {
        HudStyle style = HudStyle::Load(HudStyle::DefaultFile(), language);
        EXPECT_EQ(style.texts.categories.size(), 3u) << language;
        EXPECT_FALSE(style.texts.build.empty()) << language;
        EXPECT_GT(style.Size("topBar"), 0) << language;
        EXPECT_NO_THROW(style.Color("panel")) << language;
    }
    EXPECT_EQ(HudStyle::Load(HudStyle::DefaultFile(), "English").texts.categories[2], "Roads");
}

// Six digits give a colour and eight add alpha: 80 in hex is 128, so alpha is 128 / 255, about
// 0.502. The rejected strings lack the hash, have the wrong number of digits, hold a non-hex
// letter or are empty.
TEST(HudStyle, ColoursAreHexWithOrWithoutAlpha) {
    EXPECT_EQ(content::ParseHexColor("#FF8000"), engine::Color::Hex(0xFF8000));
    engine::Color half = content::ParseHexColor("#00000080");
    EXPECT_NEAR(half.a, 128 / 255.f, 1e-6);
    for (const char* bad : {"FF8000", "#FF80", "#GG8000", "#FF8000FF00", ""})
        EXPECT_THROW(content::ParseHexColor(bad), std::invalid_argument) << bad;
}

class HudStyleFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        // A folder of this test's own: ctest runs the cases side by side.
        auto file = CleanTestFolder("hud-style") / "hud.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to Load.
        std::ofstream(file) << text;
        return file;
    }
    // The message of the content error loading `text` gives, or "" when it loads.
    std::string ErrorOf(const std::string& text, const std::string& language = "English") {
        try {
            HudStyle::Load(Write(text), language);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

// A bare key and value without outer braces, to be spliced into a document. It holds English only,
// which the Korean case relies on.
const char* kTexts = R"("texts": {"English": {"build": "B", "categories": ["H"], "change": "C", "watch": "W",
                                    "back": "K", "info": "I", "photo": "P"}})";

// Each document must fail with a message holding the dotted path of the bad key, or the reason
// when it does not parse at all.
TEST_F(HudStyleFile, ABadFileNamesTheKey) {
    struct Case {
        std::string text, language, named;
    };
    const std::vector<Case> cases{
        {std::string(R"({"colors": {"panel": "#FFF"}, "sizes": {}, )") + kTexts + "}", "English",
         "colors.panel"},
        {std::string(R"({"colors": {}, "sizes": {"pill": "big"}, )") + kTexts + "}", "English", "sizes.pill"},
        {R"({"colors": {}, "sizes": {}})", "English", "\"texts\""},
        {std::string(R"({"colors": {}, "sizes": {}, )") + kTexts + "}", "Korean", "texts.Korean"},
        {R"({"colors": {}, "sizes": {}, "texts": {"English": {"build": "B"}}})", "English",
         "texts.English.change"},
        {"{not json", "English", "not valid JSON"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text, c.language).find(c.named), std::string::npos) << c.named;
    // The counterpart to the cases: with empty colours and sizes but complete texts the file
    // loads, so those errors came from the broken parts.
    EXPECT_EQ(ErrorOf(std::string(R"({"colors": {}, "sizes": {}, )") + kTexts + "}"), "");
}

TEST_F(HudStyleFile, AMissingFileIsAContentError) {
    EXPECT_THROW(HudStyle::Load("/no/such/hud.json", "English"), ContentError);
    // Missing colours and sizes surface only when asked for, not at load.
    HudStyle style =
        HudStyle::Load(Write(std::string(R"({"colors": {}, "sizes": {}, )") + kTexts + "}"), "English");
    EXPECT_THROW(style.Color("panel"), ContentError);
    EXPECT_THROW(style.Size("pill"), ContentError);
}

}  // namespace
