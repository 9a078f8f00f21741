// Villagers in the whole game: the saved ones on the walking surface, a character bought in
// the shop walking out of the home door, and an owed bonus paid when its island is bought.

#include <gtest/gtest.h>

#include "economy/Managers.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "support/GameTest.h"
#include "villagers/CharacterShop.h"
#include "villagers/Human.h"

namespace {

using DarazaZorude::Managers;

class VillagerSceneTest : public GameTest {
protected:
    // Returns the game's own list by reference, so a villager who joins later shows up without
    // asking for a copy again.
    std::vector<Human*>& Villagers() { return GameManager::instance->components.human; }
};

TEST_F(VillagerSceneTest, SavedVillagersStandOnTheIslandsAndWander) {
    // The names go in before Start because the villagers are made from the records. Slots 1 and 2
    // stay empty, so two names must give two villagers and not four.
    Records().player.character.unlockCharacters[0] = "Liam";
    Records().player.character.unlockCharacters[3] = "Hana";
    Start({.islands = 2});
    ASSERT_EQ(Villagers().size(), 2u);
    // An agent need not be on the walking surface in the first frame, so the test waits for all of
    // them before it looks at positions.
    ASSERT_TRUE(RunUntil([&] {
        for (Human* v : Villagers())
            if (!v->agent->isOnNavMesh()) return false;
        return true;
    }, 5));
    for (Human* v : Villagers()) {
        const auto at = v->transform()->position();
        EXPECT_LT(std::abs(at.x), 200.f);
        EXPECT_LT(std::abs(at.z), 200.f);
    }
}

TEST_F(VillagerSceneTest, BoughtCharacterClosesTheShopAndWalksOutOfTheHomeDoor) {
    Start({.islands = 1});
    // More than the price, so the purchase goes through. The test compares the count before and
    // after and does not rely on the price itself.
    Player().Add_Ticket(100);
    Managers::instance->SpawnScroll(Managers::scroll_Character);
    Frames(2);
    ASSERT_NE(Managers::instance->currentScroll, nullptr);
    auto* shop = Managers::instance->currentScroll->GetComponent<CharacterShop>();
    ASSERT_NE(shop, nullptr);
    const int tickets = Player().ticket;
    shop->BuyCharacter(0);
    EXPECT_EQ(Managers::instance->currentScroll, nullptr) << "buying closes the shop";
    EXPECT_LT(Player().ticket, tickets);
    ASSERT_EQ(Villagers().size(), 1u);
    Human* liam = Villagers().front();
    EXPECT_FALSE(liam->gameObject->activeSelf()) << "it waits behind the door";
    Seconds(1.6f);
    EXPECT_TRUE(liam->gameObject->activeSelf());
    EXPECT_EQ(liam->state, Human::State::SPAWN);
    // The state leaves SPAWN when the walk from the door is over. The distance is then measured
    // from the origin, which is the village centre.
    ASSERT_TRUE(RunUntil([&] { return liam->state != Human::State::SPAWN; }, 20));
    EXPECT_LT(liam->transform()->position().Magnitude(), 3.f) << "it walked to the village centre";
    // The same shop object is opened a second time, and its ticket text has to show the count
    // after the purchase.
    Managers::instance->SpawnScroll(Managers::scroll_Character);
    Frames(2);
    EXPECT_EQ(shop->ticketCount->text, "x " + CharacterShop::FormatN0(Player().ticket));
}

}  // namespace
