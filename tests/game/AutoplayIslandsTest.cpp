// The autoplayer with gold to spend: it buys the remaining islands through the touch input
// (the sign, then the popup's confirm), upgrades through the upgrade list, and the run report
// counts the islands.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/PlayReport.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "support/GameTest.h"
#include "ui/screens/UI_Upgrade.h"

namespace {

class AutoplayIslandsTest : public GameTest {
protected:
    // Plays `seconds` of game time with the autoplayer and the report, as the headless run does.
    // Also counts the upgrades bought while the upgrade list was open.
    void Play(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            player.BeforeFrame(engine);
            report.BeforeFrame(engine);
            const long long before = LevelSum();
            engine.Tick(kStep);
            report.AfterFrame(engine);
            if (ListOpen() && LevelSum() > before) ++upgradesInList;
        }
        report.Finish(engine);
    }
    long long LevelSum() {
        long long sum = 0;
        for (int level : Map().level) sum += level;
        return sum;
    }
    static bool ListOpen() {
        engine::GameObject* scroll = DarazaZorude::Managers::instance->currentScroll;
        return scroll && scroll->GetComponent<UI_Upgrade>();
    }

    int upgradesInList = 0;

    app::PlayReport report{{}, 10, 1, true, nullptr};
    app::Autoplayer player{&report.tally()};
};

TEST_F(AutoplayIslandsTest, WithGoldToSpendItBuysTheLastTwoIslands) {
    Start({.islands = 3, .gold = Amount::Parse("100000000000")});
    Play(60);
    EXPECT_EQ(Map().Count(), 5);
    const auto json = nlohmann::json::parse(report.Json());
    EXPECT_EQ(json["final"]["islands"], 5);
    EXPECT_EQ(json["samples"][0]["islands"], 3);
    ASSERT_EQ(report.events().size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const auto& event = report.events()[static_cast<std::size_t>(k)];
        EXPECT_EQ(event.name, "Island_Level");
        ASSERT_EQ(event.parameters.size(), 1u);
        EXPECT_EQ(event.parameters[0].first,
                  CSVReader::balance.Text(static_cast<std::size_t>(3 + k), "NAME"));
        EXPECT_EQ(event.parameters[0].second, "1");
    }
    EXPECT_EQ(json["events"].size(), 2u);
    EXPECT_GT(upgradesInList, 0) << "nothing was bought through the upgrade list";
    for (int i = 3; i < 5; ++i) EXPECT_GT(Map().level[static_cast<std::size_t>(i)], 1) << "island " << i;
}

}  // namespace
