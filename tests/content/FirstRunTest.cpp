// A new player's way through the tutorial, checked against the content the game ships: the
// tables, the garbage, the quest chain and the tutorial's own guides.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/quests/QuestContent.h"
#include "content/tutorial/TutorialTemplates.h"
#include "content/villagers/GarbageTemplates.h"
#include "economy/Amount.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "progression/TutorialGuide.h"

namespace {

class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override { CSVReader::Enable("English"); }
};

TEST_F(FirstRunTest, TheStartingTicketsBuyTheTutorialsVillager) {
    EXPECT_GE(LoadManager::DefaultPlayer().resource.ticket, CSVReader::language.Int(0, "TICKET"));
}

TEST_F(FirstRunTest, TheCanAndTheFirstQuestPayForTheFirstIsland) {
    const auto pieces = content::villagers::LoadGarbagePieces(CSVReader::AssetsFolder() / "garbage.json");
    const auto chain = content::quests::LoadQuestChain(CSVReader::AssetsFolder() / content::quests::kQuestsFile);
    ASSERT_FALSE(chain.empty());
    const MainQuest::Quest& first = chain.front();
    // The tutorial waits for the first quest to be cleaned up: one piece, the can.
    EXPECT_EQ(first.type, MainQuest::Type::Garbage);
    EXPECT_EQ(first.maximum, "1");
    ASSERT_EQ(first.reward.kind, MainQuest::Reward::Kind::Gold);
    const Amount paid = Amount::Parse(pieces[0].getGold) + Amount::Parse(first.reward.amount);
    EXPECT_FALSE(paid < Amount(TutorialGuide::kFirstIslandPrice))
        << "the can pays " << pieces[0].getGold << ", the quest " << first.reward.amount;
    // What the island's sign asks is what the tutorial takes.
    EXPECT_EQ(CSVReader::balance.Text(0, "ISLAND"), "1.0A");
}

TEST_F(FirstRunTest, TheGuidesLeadFromEveryEntryLevelToTheEnd) {
    const auto guides = content::tutorial::LoadGuides(CSVReader::AssetsFolder() / content::tutorial::kTutorialFile);
    auto find = [&](const std::string& id) -> const content::tutorial::GuideData* {
        for (const auto& g : guides)
            if (g.id == id) return &g;
        return nullptr;
    };
    // Following next from an entry guide runs through the operation that moves its level on:
    // the villager from 0, the can from 1, the island (after the quest) from 2, 3 and 4.
    const std::map<std::string, std::string> leadsTo{
        {"0", "AddCharacter"}, {"1", "ReturnPop"}, {"2", "Island"}, {"3", "Island"}, {"4", "Island"}};
    for (const auto& [entry, operation] : leadsTo) {
        std::set<std::string> ran;
        const content::tutorial::GuideData* guide = find(entry);
        for (int steps = 0; guide && steps < 20; ++steps) {
            for (const auto& [op, argument] : guide->actions) ran.insert(op);
            const std::string folder = TutorialGuide::kFolder;
            guide = guide->next.starts_with(folder) ? find(guide->next.substr(folder.size())) : nullptr;
        }
        EXPECT_TRUE(ran.contains(operation)) << "the guide of level " << entry << " never reaches " << operation;
    }
}

}  // namespace
