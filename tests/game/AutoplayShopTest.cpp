// The autoplayer's visit to the character shop follows the prices the tables give now: tables
// loaded again with another price (as a change of language does) are what it pays by.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "support/GameTest.h"
#include "villagers/CharacterShop.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTickets = 4;  // fewer than any shipped price

// The shipped tables in a folder of their own, with the first character's ticket price set.
fs::path TablesWithFirstPrice(const fs::path& folder, int price) {
    fs::remove_all(folder);
    fs::create_directories(folder / "CSV");
    for (const auto& entry : fs::directory_iterator(fs::path(ISLAND_ASSETS_DIR) / "CSV"))
        fs::copy_file(entry.path(), folder / "CSV" / entry.path().filename());
    const fs::path language = folder / "CSV" / "Language_English.csv";
    std::stringstream text;
    text << std::ifstream(language).rdbuf();
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
        if (!line.empty() && line.back() == ',') out.emplace_back();
        return out;
    };
    const auto header = cells(lines.at(0));
    const auto column = static_cast<std::size_t>(std::find(header.begin(), header.end(), "TICKET") - header.begin());
    auto first = cells(lines.at(1));
    first.at(column) = std::to_string(price);
    std::string joined;
    for (std::size_t i = 0; i < first.size(); ++i) joined += (i ? "," : "") + first[i];
    lines[1] = joined;
    std::ofstream out(language);
    for (const std::string& line : lines) out << line << '\n';
    return folder;
}

struct PriceCase {
    int price;  // the first character's price in the tables loaded again
    bool visits;
};
void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << "price " << c.price << (c.visits ? ", visited" : ", not visited");
}

class AutoplayShopTest : public GameTest, public ::testing::WithParamInterface<PriceCase> {
protected:
    AutoplayShopTest() : GameTest(GameBoot{.files = {{"settings.json", R"({"Tutorial_Clear": 1})"}}}) {}
    ~AutoplayShopTest() override {
        CSVReader::SetAssetsFolder(ISLAND_ASSETS_DIR);
        CSVReader::Enable("English");
    }

    static bool ShopShown() {
        engine::GameObject* scroll = DarazaZorude::Managers::instance->currentScroll;
        return scroll && scroll->GetComponent<CharacterShop>();
    }
    // Plays for the seconds; true if the shop was up on any frame.
    bool PlaySawShop(double seconds) {
        bool seen = false;
        for (int i = 0; i < seconds * 60; ++i) {
            player.BeforeFrame(engine);
            Frames(1);
            seen = seen || ShopShown();
        }
        return seen;
    }

    app::Autoplayer player;
};

TEST_P(AutoplayShopTest, TheShopIsVisitedByThePricesOfTheTablesLoadedLast) {
    Build({.islands = 1});
    Player().ticket = kTickets;
    Frames(1);
    ASSERT_TRUE(HudIn());
    // Past the half minute between visits, with the shipped prices: nothing to buy.
    ASSERT_FALSE(PlaySawShop(40 - engine::Time::time()));

    const fs::path folder = TablesWithFirstPrice(CleanTestFolder("game", "shop-tables"), GetParam().price);
    CSVReader::SetAssetsFolder(folder);
    CSVReader::Enable("English");
    ASSERT_EQ(CSVReader::language.Int(0, "TICKET"), GetParam().price);
    EXPECT_EQ(PlaySawShop(5), GetParam().visits);
}

INSTANTIATE_TEST_SUITE_P(Prices, AutoplayShopTest,
                         ::testing::Values(PriceCase{kTickets - 1, true}, PriceCase{kTickets, true},
                                           PriceCase{kTickets + 1, false}));

}  // namespace
