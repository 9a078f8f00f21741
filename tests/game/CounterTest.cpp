// The HUD's counters: filled from the save when the HUD is built, the gold countdown of a spend
// and the happiness count of a spend or a gain.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "support/GameTest.h"

namespace {

// The counters of the game scene's HUD once its first slide-in has ended.
class Counters : public GameTest {
protected:
    void SetUp() override {
        Start();
        Seconds(0.5f);
    }
    engine::Text* GoldText() { return hud->resource_UI.current_Gold; }
    engine::Text* HappinessText() { return hud->resource_UI.current_Happiness; }

    // The text each time it changed while time ran for `seconds`, the first one included.
    struct Change {
        double time;
        std::string text;
    };
    std::vector<Change> Watch(engine::Text* text, float seconds) {
        std::vector<Change> changes{{engine::Time::time(), text->text}};
        double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            engine.Tick(kStep);
            if (text->text != changes.back().text) changes.push_back({engine::Time::time(), text->text});
        }
        return changes;
    }
    static std::vector<std::string> Texts(const std::vector<Change>& changes) {
        std::vector<std::string> out;
        for (const auto& c : changes) out.push_back(c.text);
        return out;
    }
};

constexpr const char* kSavedPlayer = R"({
        "language": "English", "sound": true, "vibration": true,
        "resource": {"current_Humun": 3, "current_happiness": 1234, "format_gold": "12345678",
                     "format_SecondGold": "4321", "ticket": 5, "quest_Currenty": "0", "questLevel": 0},
        "character": {"unlockCharacters": []}})";

// A game whose player record was saved; the title waits for its tap.
class CountersFromTheSave : public GameTest {
protected:
    CountersFromTheSave() : GameTest({.files = {{LoadManager::kPlayerFile, kSavedPlayer}}}) {}
};

TEST_F(CountersFromTheSave, GetInterfaceFillsTheFourCountersFromTheSave) {
    Start({.title = true});
    EXPECT_EQ(hud->resource_UI.current_Gold->text, "0") << "nothing is written before the title hands over";
    hud->Get_Interface();
    EXPECT_EQ(hud->resource_UI.current_Gold->text, "12.3B");
    EXPECT_EQ(hud->resource_UI.seconds_Gold->text, "4.3A/s");
    EXPECT_EQ(hud->resource_UI.current_Happiness->text, "1,234");
    EXPECT_EQ(hud->resource_UI.humun_Count->text, "3");
}

struct SeparatorCase {
    int happiness, villagers;
    const char *happinessText, *villagersText;
    friend std::ostream& operator<<(std::ostream& out, const SeparatorCase& c) {
        return out << c.happiness << " happiness, " << c.villagers << " villagers";
    }
};

class LargeCounters : public GameTest, public testing::WithParamInterface<SeparatorCase> {};

TEST_P(LargeCounters, ShowGroupSeparators) {
    const SeparatorCase& c = GetParam();
    Start({.title = true});
    Player().current_happiness = c.happiness;
    Player().current_Humun = c.villagers;
    hud->Get_Interface();
    EXPECT_EQ(hud->resource_UI.current_Happiness->text, c.happinessText);
    EXPECT_EQ(hud->resource_UI.humun_Count->text, c.villagersText);
}

INSTANTIATE_TEST_SUITE_P(Counts, LargeCounters,
                         testing::Values(SeparatorCase{999, 7, "999", "7"},
                                         SeparatorCase{1000, 1000, "1,000", "1,000"},
                                         SeparatorCase{1234567, 25000, "1,234,567", "25,000"}));

TEST_F(Counters, TheRecordsNewTotalsReachTheHud) {
    Player().current_Humun = 1;
    Player().CurrentyHuman();
    EXPECT_EQ(hud->resource_UI.humun_Count->text, "2");
    Player().Add_Seconds(Amount(10000), 5);
    EXPECT_EQ(hud->resource_UI.seconds_Gold->text, "2.0A/s");
}

// Ten steps of a tenth every 0.05 s; an amount that is not a multiple of 10 takes one step more,
// which shows a value below the new total for one step.
TEST_F(Counters, AGoldSpendCountsTheTextDownInTenSteps) {
    struct Case {
        int gold, spend;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {1000, 1000, {"900", "800", "700", "600", "500", "400", "300", "200", "100", "0"}},
        {1005, 1005, {"905", "805", "705", "605", "505", "405", "305", "205", "105", "5", "-95", "0"}},
        // Below 100 the remainder takes several more steps of a tenth.
        {200,
         25,
         {"198", "196", "194", "192", "190", "188", "186", "184", "182", "180", "178", "176", "174", "175"}},
    };
    for (const Case& c : cases) {
        Player().current_Gold = Amount(c.gold);
        const Amount total = Amount(c.gold - c.spend);
        hud->StartCoroutine(hud->Consume_Resource(Amount(c.spend)));
        EXPECT_EQ(Player().current_Gold, total) << "the stored gold is final when the first step shows";
        auto changes = Watch(GoldText(), 1);
        EXPECT_EQ(Texts(changes), c.texts) << c.spend;
        for (size_t i = 1; i + 1 < changes.size(); ++i) {
            double gap = changes[i].time - changes[i - 1].time;
            EXPECT_GE(gap, 0.05 - 1e-6) << c.spend << " step " << i;
            EXPECT_LE(gap, 0.05 + kStep + 1e-6) << c.spend << " step " << i;
        }
    }
}

TEST_F(Counters, AGoldSpendEndsOnTheTotalOfWhenItBegan) {
    Player().current_Gold = Amount(5000);
    hud->StartCoroutine(hud->Consume_Resource(Amount(1000)));
    Seconds(0.2f);
    Player().Add_Gold(Amount(700));  // a coin lands meanwhile
    Seconds(1);
    EXPECT_EQ(GoldText()->text, "4.0A");
    EXPECT_EQ(Player().current_Gold, Amount(4700));
}

// A tenth of a spend below 10 is nothing to count with: the text goes to the total at once.
TEST_F(Counters, ASpendBelowTenShowsTheNewTotalAtOnce) {
    Player().current_Gold = Amount(500);
    hud->StartCoroutine(hud->Consume_Resource(Amount(7)));
    EXPECT_EQ(GoldText()->text, "493");
    EXPECT_EQ(Player().current_Gold, Amount(493));
    auto changes = Watch(GoldText(), 1);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(Counters, AHappinessSpendCountsDownOverHalfASecond) {
    Player().current_happiness = 100;
    hud->StartCoroutine(hud->Consume_Happiness(30));
    EXPECT_EQ(Player().current_happiness, 70);
    auto changes = Watch(HappinessText(), 1);
    EXPECT_EQ(changes.front().text, "100");
    EXPECT_EQ(changes.back().text, "70");
    EXPECT_GE(changes.size(), 5u) << "it counts, it does not jump";
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_LT(std::stoi(changes[i].text), std::stoi(changes[i - 1].text)) << "step " << i;
    double took = changes.back().time - changes.front().time;
    EXPECT_GE(took, 0.45);
    EXPECT_LE(took, 0.6);
}

TEST_F(Counters, AHappinessGainCountsUpToTheNewTotal) {
    Player().current_happiness = 990;
    hud->StartCoroutine(hud->Add_Happiness(40));
    EXPECT_EQ(Player().current_happiness, 1030);
    auto changes = Watch(HappinessText(), 1);
    EXPECT_EQ(changes.front().text, "990");
    EXPECT_EQ(changes.back().text, "1,030");
    bool separated = false;
    for (const auto& c : changes) separated |= c.text.find(',') != std::string::npos;
    EXPECT_TRUE(separated);
    double took = changes.back().time - changes.front().time;
    EXPECT_GE(took, 0.45);
    EXPECT_LE(took, 0.6);
}

// Two overlapping gains both count: the stored value is changed by increments at once.
TEST_F(Counters, OverlappingHappinessCountsKeepEveryChange) {
    Player().current_happiness = 100;
    hud->StartCoroutine(hud->Add_Happiness(20));
    Seconds(0.2f);
    hud->StartCoroutine(hud->Consume_Happiness(50));
    Seconds(1);
    EXPECT_EQ(Player().current_happiness, 70);
    EXPECT_EQ(HappinessText()->text, "70");
}

// A count started on another object stops cleanly when the HUD goes away with the scene.
TEST_F(Counters, ACountOnAnotherObjectStopsWhenTheHudIsDestroyed) {
    engine::GameObject* caller = engine::GameObject::Create("Caller");
    struct Host : engine::Component {};
    Host* host = caller->AddComponent<Host>();
    Player().current_Gold = Amount(1000);
    Player().current_happiness = 100;
    auto gold = host->StartCoroutine(hud->Consume_Resource(Amount(1000)));
    auto heart = host->StartCoroutine(hud->Add_Happiness(50));
    engine::GameObject::Destroy(hud->gameObject);
    Seconds(0.3f);
    EXPECT_FALSE(gold.IsRunning());
    EXPECT_FALSE(heart.IsRunning());
    EXPECT_EQ(Player().current_Gold, Amount(0));
    EXPECT_EQ(Player().current_happiness, 150);
}

}  // namespace
