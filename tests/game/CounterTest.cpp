// The HUD's counters: filled from the save when the HUD is built, the gold countdown of a spend
// and the happiness count of a spend or a gain.

#include <gtest/gtest.h>

#include "HudFixture.h"

namespace {

class Counters : public HudTest {
protected:
    void SetUp() override {
        BuildHud();
        Interface();
    }
    engine::Text* Gold() { return manager->resource_UI.current_Gold; }
    engine::Text* Happiness() { return manager->resource_UI.current_Happiness; }
};

TEST_F(HudTest, GetInterfaceFillsTheFourCountersFromTheSave) {
    engine.data().WriteAtomic(LoadManager::kPlayerFile, R"({
        "language": "English", "sound": true, "vibration": true,
        "resource": {"current_Humun": 3, "current_happiness": 1234, "format_gold": "12345678",
                     "format_SecondGold": "4321", "ticket": 5, "quest_Currenty": "0", "questLevel": 0},
        "character": {"unlockCharacters": []}})");
    StartRecords();
    BuildHud();
    EXPECT_EQ(manager->resource_UI.current_Gold->text, "0")
        << "nothing is written before the title hands over";
    manager->Get_Interface();
    EXPECT_EQ(manager->resource_UI.current_Gold->text, "12.3B");
    EXPECT_EQ(manager->resource_UI.seconds_Gold->text, "4.3A/s");
    EXPECT_EQ(manager->resource_UI.current_Happiness->text, "1,234");
    EXPECT_EQ(manager->resource_UI.humun_Count->text, "3");
}

TEST_F(HudTest, LargeCountersShowGroupSeparators) {
    struct Case {
        int happiness, villagers;
        const char *happinessText, *villagersText;
    };
    for (const Case& c : {Case{999, 7, "999", "7"}, Case{1000, 1000, "1,000", "1,000"},
                          Case{1234567, 25000, "1,234,567", "25,000"}}) {
        if (!records) StartRecords();
        Resource().current_happiness = c.happiness;
        Resource().current_Humun = c.villagers;
        BuildHud();
        manager->Get_Interface();
        EXPECT_EQ(manager->resource_UI.current_Happiness->text, c.happinessText);
        EXPECT_EQ(manager->resource_UI.humun_Count->text, c.villagersText);
    }
}

TEST_F(HudTest, TheRecordsNewTotalsReachTheHud) {
    BuildHud();
    Interface();
    Resource().current_Humun = 1;
    Resource().CurrentyHuman();
    EXPECT_EQ(manager->resource_UI.humun_Count->text, "2");
    Resource().Add_Seconds(Amount(10000), 5);
    EXPECT_EQ(manager->resource_UI.seconds_Gold->text, "2.0A/s");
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
        Resource().current_Gold = Amount(c.gold);
        const Amount total = Amount(c.gold - c.spend);
        manager->StartCoroutine(manager->Consume_Resource(Amount(c.spend)));
        EXPECT_EQ(Resource().current_Gold, total) << "the stored gold is final when the first step shows";
        auto changes = Watch(Gold(), 1);
        EXPECT_EQ(Texts(changes), c.texts) << c.spend;
        for (size_t i = 1; i + 1 < changes.size(); ++i) {
            double gap = changes[i].time - changes[i - 1].time;
            EXPECT_GE(gap, 0.05 - 1e-6) << c.spend << " step " << i;
            EXPECT_LE(gap, 0.05 + kStep + 1e-6) << c.spend << " step " << i;
        }
    }
}

TEST_F(Counters, AGoldSpendEndsOnTheTotalOfWhenItBegan) {
    Resource().current_Gold = Amount(5000);
    manager->StartCoroutine(manager->Consume_Resource(Amount(1000)));
    Seconds(0.2f);
    Resource().Add_Gold(Amount(700));  // a coin lands meanwhile
    Seconds(1);
    EXPECT_EQ(Gold()->text, "4.0A");
    EXPECT_EQ(Resource().current_Gold, Amount(4700));
}

// A tenth of a spend below 10 is nothing to count with: the text goes to the total at once.
TEST_F(Counters, ASpendBelowTenShowsTheNewTotalAtOnce) {
    Resource().current_Gold = Amount(500);
    manager->StartCoroutine(manager->Consume_Resource(Amount(7)));
    EXPECT_EQ(Gold()->text, "493");
    EXPECT_EQ(Resource().current_Gold, Amount(493));
    auto changes = Watch(Gold(), 1);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(Counters, AHappinessSpendCountsDownOverHalfASecond) {
    Resource().current_happiness = 100;
    manager->StartCoroutine(manager->Consume_Happiness(30));
    EXPECT_EQ(Resource().current_happiness, 70);
    auto changes = Watch(Happiness(), 1);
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
    Resource().current_happiness = 990;
    manager->StartCoroutine(manager->Add_Happiness(40));
    EXPECT_EQ(Resource().current_happiness, 1030);
    auto changes = Watch(Happiness(), 1);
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
    Resource().current_happiness = 100;
    manager->StartCoroutine(manager->Add_Happiness(20));
    Seconds(0.2f);
    manager->StartCoroutine(manager->Consume_Happiness(50));
    Seconds(1);
    EXPECT_EQ(Resource().current_happiness, 70);
    EXPECT_EQ(Happiness()->text, "70");
}

// A count started on another object stops cleanly when the HUD goes away with the scene.
TEST_F(Counters, ACountOnAnotherObjectStopsWhenTheHudIsDestroyed) {
    engine::GameObject* caller = engine::GameObject::Create("Caller");
    struct Host : engine::Component {};
    Host* host = caller->AddComponent<Host>();
    Resource().current_Gold = Amount(1000);
    Resource().current_happiness = 100;
    auto gold = host->StartCoroutine(manager->Consume_Resource(Amount(1000)));
    auto heart = host->StartCoroutine(manager->Add_Happiness(50));
    engine::GameObject::Destroy(manager->gameObject);
    Seconds(0.3f);
    EXPECT_FALSE(gold.IsRunning());
    EXPECT_FALSE(heart.IsRunning());
    EXPECT_EQ(Resource().current_Gold, Amount(0));
    EXPECT_EQ(Resource().current_happiness, 150);
}

}  // namespace
