// Garbage in the whole game: the spawner filling the free spots of the map record, the popup
// choosing a villager, the pickup paying and renumbering, and the saved pieces at start.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "economy/scene/GameManager.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "support/GameTest.h"
#include "ui/GarbagePop.h"
#include "villagers/Garbage.h"
#include "villagers/Human.h"

namespace {

using DarazaZorude::Managers;
using engine::Vector3;

// The fixture ties three views of one piece together: the live Garbage object, its number, and the
// entry at that index in the record's parallel lists (building_Type, building_Pos). A test edits
// Record() before Start() to stand for the saved game, then drives the spawner, the popup or the
// villager and checks that the views still agree.
class GarbageTest : public GameTest {
protected:
    MapData::Building& Record() { return Records().mapData.dynamic_Building; }

    // The pieces lying on the map now (the pools parent them), in no particular order.
    static std::vector<Garbage*> Pieces() {
        // Inactive children are skipped because a collected piece goes back to its pool switched
        // off but keeps its Garbage component.
        std::vector<Garbage*> out;
        for (engine::Transform* child : Managers::instance->transform()->Children())
            if (child->gameObject->activeSelf())
                if (auto* piece = child->gameObject->GetComponent<Garbage>()) out.push_back(piece);
        return out;
    }
    // Null when no live piece has the number. Numbers shift when an earlier entry is removed, so a
    // test that follows one piece must keep the pointer instead of looking it up again.
    static Garbage* PieceNumbered(int number) {
        for (Garbage* piece : Pieces())
            if (piece->number == number) return piece;
        return nullptr;
    }
    // Every live piece stands on its own entry, and no spot is both free and taken.
    void ExpectRecordMatchesPieces() {
        // Equal counts, numbers within 0..Count()-1 and no number twice together mean that the
        // pieces and the entries pair off one to one. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        const auto pieces = Pieces();
        ASSERT_EQ(static_cast<int>(pieces.size()), Record().Count());
        std::vector<int> numbers;
        for (Garbage* piece : pieces) {
            numbers.push_back(piece->number);
            ASSERT_GE(piece->number, 0);
            ASSERT_LT(piece->number, Record().Count());
            const auto n = static_cast<std::size_t>(piece->number);
            EXPECT_EQ(Record().building_Type[n], Garbage::TypeName(piece->type));
            EXPECT_EQ(Record().building_Pos[n], piece->transform()->position());
            EXPECT_EQ(std::count(Record().spawnPosition.begin(), Record().spawnPosition.end(), Record().building_Pos[n]), 0);
        }
        // Sorting puts equal numbers side by side, which adjacent_find needs: {2, 0, 2} becomes
        // {0, 2, 2} and the pair is found.
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "numbers are unique";
    }
    // Null without villagers. The tests that use the result unchecked fill unlockCharacters[0]
    // before Start().
    Human* Villager() { return manager->components.human.empty() ? nullptr : manager->components.human.front(); }
    // The villager on its surface and wandering; the benches are taken away first, so that it
    // keeps wandering instead of walking off to sit.
    bool UntilWandering() {
        manager->components.chiar_List.clear();
        return RunUntil([&] { return Villager()->agent->isOnNavMesh() && Villager()->state == Human::State::MOVE; }, 60);
    }
};

TEST_F(GarbageTest, SpawnerFillsEveryFreeSpotOnceAndThenOnlyPolls) {
    const std::vector<Vector3> spots{{-16, 0, 24.5f}, {-20, 0, 14}, {-16, 0, -25.5f}};
    Record().spawnPosition = spots;
    Start({.islands = 1});
    manager->GarbageSpawnSearch();  // the spawner runs once at most: a second start replaces the first
    // Three waits of 15 s make 45 s at worst, so 50 s leaves some room.
    ASSERT_TRUE(RunUntil([&] { return Record().spawnPosition.empty(); }, 50)) << "three spawns of at most 15 s";
    ExpectRecordMatchesPieces();
    // A count of three would also fit one spot used twice and another left out, so every spot is
    // looked up by itself.
    for (const Vector3& spot : spots)
        EXPECT_EQ(std::count(Record().building_Pos.begin(), Record().building_Pos.end(), spot), 1);
    // Long enough for eight polls of 15 s, with no free spot at any of them.
    Seconds(120);
    EXPECT_EQ(Record().Count(), 3) << "never more pieces than spots";
    EXPECT_EQ(Pieces().size(), 3u);
}

TEST_F(GarbageTest, AFullMapLooksAgainEveryFifteenSeconds) {
    Record().spawnPosition = {{-16, 0, 24.5f}};
    Start({.islands = 1});
    // The first spawn needs no poll before it, so its longest wait is 15 s and the sixteenth
    // second is slack.
    ASSERT_TRUE(RunUntil([&] { return Record().Count() == 1; }, 16));
    // Full from this frame: the spawner waits 15 s, sees the new spot, then spawns after 5, 10
    // or 15 s.
    Record().spawnPosition.push_back({-20, 0, 14});
    // Frames are counted because the moment of the spawn matters, not just that it happens. The
    // limit of 40 s lies past the latest valid time of 30 s, so a spawner that never spawns ends
    // the loop and fails the check below.
    int frames = 0;
    while (Record().Count() < 2 && frames < 40 * 60) {
        Frames(1);
        ++frames;
    }
    const float seconds = static_cast<float>(frames) / 60;
    // The 15 s poll plus 5, 10 or 15 s gives 20, 25 or 30 s; 1500 frames, for example, are 25 s.
    // The tolerance of 0.05 s is three frames.
    EXPECT_TRUE(std::abs(seconds - 20) < 0.05f || std::abs(seconds - 25) < 0.05f || std::abs(seconds - 30) < 0.05f)
        << "spawned after " << seconds << " s";
    ExpectRecordMatchesPieces();
}

TEST_F(GarbageTest, SavedPiecesComeBackNumberedByTheirEntries) {
    const char* types[] = {"Sea", "Can", "Wood"};
    // Entries 0, 1 and 2 lie at x = -20, -15 and -10, turned by 0, 30 and 60 degrees, so mixed-up
    // entries would show in type and position.
    for (int i = 0; i < 3; ++i)
        Record().Dynamic_Building_Create(types[i], {static_cast<float>(-20 + 5 * i), 0, 14}, {0, 30.f * i, 0});
    Start({.islands = 1});
    ExpectRecordMatchesPieces();
    EXPECT_EQ(PieceNumbered(0)->type, Garbage::GarbageType::Sea);
    EXPECT_EQ(PieceNumbered(2)->type, Garbage::GarbageType::Wood);
    EXPECT_FALSE(PieceNumbered(1)->isCleaning) << "after a restart every piece can be cleaned";
}

// ---- the popup ----

struct PopupCase {
    const char* name;
    bool villager;
    bool alreadyCleaning;
    // The expected outcome: the button can be pressed, and pressing it sends the villager.
    bool confirm;
};

class GarbagePopupTest : public GarbageTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(GarbagePopupTest, ConfirmOnlyWithAWanderingVillagerAndAPieceNobodyIsClearing) {
    const PopupCase& c = GetParam();
    if (c.villager) Records().player.character.unlockCharacters[0] = "Liam";
    Record().Dynamic_Building_Create("Wood", {-20, 0, 14}, {});
    Start({.islands = 1});
    Garbage* piece = PieceNumbered(0);
    ASSERT_NE(piece, nullptr);
    // Set by hand, as if someone had already been sent to this piece.
    piece->isCleaning = c.alreadyCleaning;
    if (c.villager) {
        ASSERT_TRUE(UntilWandering());
    }
    GarbagePop* pop = piece->GarbageCleaning();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->mainText->text, CSVReader::language.Text(1, "GARBAGE TYPE"));
    EXPECT_EQ(pop->enter->interactable, c.confirm);
    // Invoke() runs the listeners whatever interactable says, so in the two refused cases the
    // handler itself has to leave villager and piece alone.
    pop->enter->onClick.Invoke();  // what a press does when the button lets it through
    // A popup that is gone and one that is merely switched off both count as closed.
    EXPECT_EQ(Managers::instance->currentPopup && Managers::instance->currentPopup->activeSelf(), false)
        << "Confirm closes the popup";
    if (c.villager) {
        EXPECT_EQ(Villager()->state == Human::State::WORK, c.confirm) << "at most one villager is sent";
    }
    // A refused Confirm must not clear a flag that was already set: BeingCleaned stays true,
    // NoVillager stays false, and only Wandering changes.
    EXPECT_EQ(piece->isCleaning, c.alreadyCleaning || c.confirm);
    // Confirm only sends someone; the entry goes when the villager picks the piece up.
    EXPECT_EQ(Record().Count(), 1);
}

// The last argument names each case after its name field, which must therefore be unique and made
// of characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(Cases, GarbagePopupTest,
                         ::testing::Values(PopupCase{"NoVillager", false, false, false},
                                           PopupCase{"BeingCleaned", true, true, false},
                                           PopupCase{"Wandering", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pickup ----

TEST_F(GarbageTest, ASentVillagerRunsToThePiecePaysItsGoldAndFreesItsSpot) {
    Records().player.character.unlockCharacters[0] = "Liam";
    const Vector3 spot{-20, 0, 14};
    Record().Dynamic_Building_Create("Sea", spot, {});
    // Starting from zero gold makes the final balance exactly what the piece paid.
    Start({.islands = 1, .gold = Amount(0)});
    ASSERT_TRUE(UntilWandering());
    // From here the piece is about 28 units away (14 in x, 24 in z), so the villager really has to
    // walk.
    ASSERT_TRUE(Villager()->agent->Warp({-6, 0, -10})) << "on the home island, where the piece lies";
    Garbage* piece = PieceNumbered(0);
    int events = 0;
    Records().events.garbageEvent.Add([&] { ++events; });
    GarbagePop* pop = piece->GarbageCleaning();
    pop->enter->onClick.Invoke();
    ASSERT_EQ(Villager()->state, Human::State::WORK);
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return Record().Count() == 0; }, 60)) << "the villager reached the piece";
    EXPECT_LT(Vector3::Distance(Villager()->transform()->position(), spot), Human::kPickupReach + 1);
    EXPECT_EQ(Record().spawnPosition, std::vector<Vector3>{spot}) << "the spot is free again";
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(piece->gameObject->activeSelf()) << "back in its pool";
    EXPECT_FALSE(piece->isCleaning);
    EXPECT_NE(Villager()->state, Human::State::WORK) << "it went back to its day";
    // The entry is removed at the pickup but the gold arrives through the label, so the balance is
    // read only after a wait.
    Seconds(2);
    EXPECT_EQ(Gold(), Amount::Parse(piece->getGold)) << "the gold label paid exactly the piece's gold";
}

TEST_F(GarbageTest, RemovingEntryTwoOfFiveRenumbersThePiecesBehindIt) {
    Records().player.character.unlockCharacters[0] = "Liam";
    for (int i = 0; i < 5; ++i) Record().Dynamic_Building_Create("Can", {-24.f + 3 * i, 0, 14}, {});
    Start({.islands = 1});
    // Both pointers are taken before the removal; afterwards a lookup of 3 would return the piece
    // that used to be 4.
    Garbage* third = PieceNumbered(3);
    Garbage* fourth = PieceNumbered(4);
    // Called directly, without popup or walk, to test the removal alone. The pieces stand at x =
    // -24, -21, -18, -15 and -12, and the one at -18 goes.
    Villager()->GarbargeAppend(PieceNumbered(2)->gameObject);
    EXPECT_EQ(Record().Count(), 4);
    EXPECT_EQ(third->number, 2);
    EXPECT_EQ(fourth->number, 3);
    EXPECT_EQ(PieceNumbered(1)->transform()->position(), (Vector3{-21, 0, 14})) << "pieces before it keep theirs";
    ExpectRecordMatchesPieces();
}

TEST_F(GarbageTest, NothingIsPaidForAnObjectThatIsNoRecordedPiece) {
    Records().player.character.unlockCharacters[0] = "Liam";
    Record().Dynamic_Building_Create("Can", {-20, 0, 14}, {});
    Start({.islands = 1, .gold = Amount(0)});
    Garbage* piece = PieceNumbered(0);
    int events = 0;
    Records().events.garbageEvent.Add([&] { ++events; });
    // Keeps the free spots and the links but empties the three lists between them, so the piece
    // still lies on the map while its number 0 points past the end.
    Record() = MapData::Building{Record().spawnPosition, {}, {}, {}, Record().links};  // the entry is gone
    Villager()->GarbargeAppend(piece->gameObject);
    Villager()->GarbargeAppend(nullptr);
    Seconds(2);
    EXPECT_EQ(Gold(), Amount(0));
    EXPECT_EQ(events, 0);
    // No entry was removed, so no spot may be handed back to the spawner either.
    EXPECT_TRUE(Record().spawnPosition.empty());
}

}  // namespace

namespace {

TEST_F(GarbageTest, APieceNoWalkReachesIsLeftWhereItLies) {
    Records().player.character.unlockCharacters[0] = "Liam";
    const Vector3 sunken{-117.4f, 0, -78.7f};  // island 1, not bought
    Record().Dynamic_Building_Create("Can", sunken, {});
    Start({.islands = 1, .gold = Amount(0)});
    ASSERT_TRUE(UntilWandering());
    Garbage* piece = PieceNumbered(0);
    piece->GarbageCleaning()->enter->onClick.Invoke();
    // The villager is sent even though no path leads there; the failure shows only during the
    // walk.
    ASSERT_EQ(Villager()->state, Human::State::WORK);
    // Giving up has to end the WORK state, or the villager would stay bound to a piece it cannot
    // reach.
    ASSERT_TRUE(RunUntil([&] { return Villager()->state != Human::State::WORK; }, 60));
    EXPECT_EQ(Record().Count(), 1) << "the piece stays recorded";
    EXPECT_FALSE(piece->isCleaning) << "and can be tried again";
    Seconds(2);
    EXPECT_EQ(Gold(), Amount(0));
}

}  // namespace
