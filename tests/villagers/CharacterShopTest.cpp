// The character shop's slots, the purchase and the status bonuses, on the real tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "villagers/CharacterBonuses.h"
#include "villagers/CharacterShop.h"

namespace {

// Builds a character shop with two slots by hand, over a LoadManager that works in a data folder
// of its own, and checks what the shop shows, sells and grants. A test sets tickets and islands
// through the loaded player and map data, calls ButtonCheck so that the widgets are drawn from
// them, then buys a slot and reads the widgets and the data back. Bonuses take a second path:
// CharacterBonuses changes the island's figures, either directly or when an island is bought. The
// spawn hook is static, so the fixture sets it and clears it again.
class CharacterShopTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine and then dataFolder
    // are ready before this body creates its first object.
    CharacterShopTest() : engine(engine::EngineOptions{CleanTestFolder("villagers", "shop"), 11}) {
        load = engine::GameObject::Create("LoadManager")
                   ->AddComponent<LoadManager>(engine::DataFolder(dataFolder), "English");
        engine::GameObject* panel = engine::GameObject::Create("Character Shop");
        panel->SetActive(false);
        shop = panel->AddComponent<CharacterShop>();
        // One index means the same slot in every list, so the lists must grow together. Two slots
        // match the two portraits and the two bonuses set below.
        for (int i = 0; i < 2; ++i) {
            shop->characterimg.push_back(engine::GameObject::Create("Portrait", panel->transform())->AddComponent<engine::Image>());
            shop->addButton.push_back(engine::GameObject::Create("Buy", panel->transform())->AddComponent<engine::Button>());
            shop->character_Info.push_back(engine::GameObject::Create("Info", panel->transform())->AddComponent<engine::Text>());
            shop->costText.push_back(engine::GameObject::Create("Cost", panel->transform())->AddComponent<engine::Text>());
            shop->ticketImg.push_back(engine::GameObject::Create("Ticket", panel->transform()));
            shop->lockIcon.push_back(engine::GameObject::Create("Lock", panel->transform()));
        }
        shop->ticketCount = engine::GameObject::Create("Tickets", panel->transform())->AddComponent<engine::Text>();
        shop->silhouette = "Silhouette";
        shop->characters = {"Portrait Liam", "Portrait Rocco"};
        // Slot 0 pays on island 0 and slot 1 on island 1. The tests count on this pairing when
        // they add islands one at a time.
        shop->characterInfo = {{"Liam", CharacterBonus{0, CharacterBonus::Kind::Gold}},
                               {"Rocco", CharacterBonus{1, CharacterBonus::Kind::Gold}}};
        CharacterShop::spawnCharacter = [this](const std::string& name) { spawned.push_back(name); };
    }
    // The hook captures this fixture, so leaving it set would let a later purchase write into a
    // destroyed object.
    ~CharacterShopTest() override { CharacterShop::spawnCharacter = nullptr; }

    PlayerData& player() { return load->player; }
    MapData::Island& islands() { return load->mapData.island; }
    // The price is the TICKET cell of the slot's row, so the tests follow the table instead of
    // repeating its numbers.
    int Price(int slot) { return CSVReader::language.Int(static_cast<std::size_t>(slot), "TICKET"); }
    // Tickets change by a difference, which is negative when the count goes down: from 10 to 3 it
    // adds -7.
    void SetTickets(int n) { player().resource.Add_Ticket(n - player().resource.ticket); }

    engine::Engine engine;
    std::filesystem::path dataFolder = CleanTestFolder("villagers", "shopdata");
    LoadManager* load = nullptr;
    CharacterShop* shop = nullptr;
    std::vector<std::string> spawned;
};

TEST_F(CharacterShopTest, ExactlyThePriceEnablesTheBuyOneLessDisablesItWithARedPrice) {
    const int price = Price(0);
    struct Case {
        int tickets;
        bool enabled;
        const char* colour;
    };
    for (const Case c : {Case{price, true, "#FFFFFF"}, Case{price - 1, false, "#FF3939"}, Case{price + 50, true, "#FFFFFF"}}) {
        SetTickets(c.tickets);
        shop->ButtonCheck();
        EXPECT_EQ(shop->addButton[0]->interactable, c.enabled) << c.tickets;
        EXPECT_EQ(shop->costText[0]->text, std::string("<color=") + c.colour + ">x" + std::to_string(price) + "</color>");
        EXPECT_EQ(shop->characterimg[0]->sprite, "Silhouette");
    }
    // The loop's last case left price + 50 tickets, and the text still shows that count.
    EXPECT_EQ(shop->ticketCount->text, "x " + CharacterShop::FormatN0(price + 50));
}

TEST_F(CharacterShopTest, LockOverlaysHideByIslandsOwnedAndKeepTheTicketRule) {
    SetTickets(1000);
    islands().Add();
    shop->ButtonCheck();
    // activeSelf is the icon's own switch, so it can be true although the panel above it is
    // inactive.
    EXPECT_FALSE(shop->lockIcon[0]->activeSelf());
    EXPECT_TRUE(shop->lockIcon[1]->activeSelf());
    EXPECT_TRUE(shop->addButton[1]->interactable) << "a locked-looking slot still sells by tickets";
}

TEST_F(CharacterShopTest, BuyingRecordsTheCharacterTakesTheTicketsAndBringsTheVillager) {
    SetTickets(Price(0) + 3);
    islands().Add();
    shop->ButtonCheck();
    shop->BuyCharacter(0);
    EXPECT_EQ(player().character.unlockCharacters[0], "Liam");
    EXPECT_EQ(player().resource.ticket, 3);
    EXPECT_EQ(spawned, std::vector<std::string>{"Liam"});
    const std::string check = "<color=#FFFFFF>" + CSVReader::language.Text(0, "CHECK") + "</color>";
    EXPECT_EQ(shop->costText[0]->text, check);
    EXPECT_FALSE(shop->addButton[0]->interactable);
    EXPECT_FALSE(shop->ticketImg[0]->activeSelf());
    EXPECT_EQ(shop->characterimg[0]->sprite, "Portrait Liam");
    // Opened again: still bought, and the smaller ticket count.
    shop->ButtonCheck();
    EXPECT_EQ(shop->costText[0]->text, check);
    EXPECT_EQ(shop->ticketCount->text, "x 3");
    shop->BuyCharacter(0);
    EXPECT_EQ(player().resource.ticket, 3) << "a character is sold once";
}

// The percentage is worked out and cut to a whole number before it is applied. Gold 7 gains 7 * 30
// / 100 = 2 and becomes 9; cost 4 loses 4 * 20 / 100 = 0 and stays 4, while the 20 % is still
// recorded.
TEST_F(CharacterShopTest, BonusesUseIntegerDivision) {
    islands().Add();
    islands().gold[0] = "7";
    islands().cost[0] = "4";
    const int bonusBefore = islands().bonusGold[0];
    CharacterBonuses::GetStatusBonusGold(0);
    EXPECT_EQ(islands().gold[0], "9");
    EXPECT_EQ(islands().bonusGold[0], bonusBefore + 30);
    CharacterBonuses::GetStatusCostDiminish(0);
    EXPECT_EQ(islands().cost[0], "4");
    EXPECT_EQ(islands().CostDiminish[0], 20);
}

TEST_F(CharacterShopTest, BonusOfACharacterBoughtBeforeItsIslandIsGrantedOnceWhenTheIslandIsBought) {
    SetTickets(Price(1));
    islands().Add();  // island 0 only
    shop->ButtonCheck();
    shop->BuyCharacter(1);  // Rocco: +30 % on island 1, not owned yet
    EXPECT_EQ(player().resource.ticket, 0);
    ASSERT_FALSE(islands().Owns(1));
    islands().Add();
    // The yield is read after the island is added and before IslandBought, so it is the amount
    // without the bonus.
    const Amount yield = Amount::Parse(islands().gold[1]);
    CharacterBonuses::IslandBought(1, shop->SlotBonuses());
    EXPECT_EQ(Amount::Parse(islands().gold[1]), yield + yield * Amount(30) / Amount(100));
    EXPECT_EQ(islands().bonusGold[1], 30);
    // Other islands bought later leave it alone.
    islands().Add();
    CharacterBonuses::IslandBought(2, shop->SlotBonuses());
    EXPECT_EQ(islands().bonusGold[1], 30);
    EXPECT_EQ(islands().bonusGold[2], 0);
}

TEST_F(CharacterShopTest, OwedBonusSurvivesARestartBecauseTheSaveAlreadySaysIt) {
    // What a save holds after the purchase: the character bought, its island not owned.
    player().character.unlockCharacters[1] = "Rocco";
    islands().Add();
    ASSERT_TRUE(load->Save_Data());
    ASSERT_TRUE(load->Save_MapData());
    // From here until the new LoadManager is assigned, load points at an object on its way out, so
    // player() and islands() must not be called. The tick lets the destruction go through first.
    engine::GameObject::Destroy(load->gameObject);
    engine.Tick(1.f / 60);
    load = engine::GameObject::Create("LoadManager")
               ->AddComponent<LoadManager>(engine::DataFolder(dataFolder), "English");
    ASSERT_EQ(player().character.unlockCharacters[1], "Rocco");
    islands().Add();
    // Nothing was stored about a bonus being owed: the bought name and the slot's bonus are enough
    // to find it.
    CharacterBonuses::IslandBought(1, shop->SlotBonuses());
    EXPECT_EQ(islands().bonusGold[1], 30);
}

TEST_F(CharacterShopTest, ContentFileGivesEachSlotItsBonusAndRefusesBrokenEntries) {
    const auto& slots = CharacterBonuses::Slots();
    ASSERT_EQ(slots.size(), 10u);
    ASSERT_TRUE(slots[4]);
    EXPECT_EQ(slots[4]->island, 4);
    EXPECT_EQ(slots[5]->kind, CharacterBonus::Kind::CostDiminish);
    // A refused entry keeps its place as a pair with an empty name, so the entries after it keep
    // their slot numbers. Refused here are a negative island, an unknown bonus and a bare number;
    // text that is not JSON gives an empty list.
    const auto parsed = CharacterBonuses::Parse(
        R"({"characters": [{"name": "A", "island": 2, "bonus": "gold"}, {"name": "B", "island": -1, "bonus": "gold"},
            {"name": "C", "island": 1, "bonus": "fly"}, 7]})");
    ASSERT_EQ(parsed.size(), 4u);
    EXPECT_EQ(parsed[0].first, "A");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(parsed[i].first.empty()) << i;
    EXPECT_TRUE(CharacterBonuses::Parse("not json").empty());
}

}  // namespace
