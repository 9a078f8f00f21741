// The five house kinds on the real scene: buying minions with happiness (the limit, the price
// row, the shorter cycle, the new minion's slot, pop-up and start) and the milestone visuals
// of upgrades in play (the camera's trips, the landmark, the quarry's extra island).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/CSVReader.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "production/AI_Script.h"
#include "production/Builder_Stone.h"
#include "production/House_Effect.h"
#include "production/MinionHouse.h"
#include "support/GameTest.h"

namespace {

// Island numbers of the scene's kinds.
constexpr int kWood = 0, kStone = 1, kFish = 2, kFarm = 3, kMilk = 4;

// One camera request made by the house, kept in the order asked, so trips[0] is the first. The
// target is compared by address only and is not owned here.
struct CameraTrip {
    float size;
    engine::Transform* target;
};

// Starts the scene with one chosen house and records the camera trips it asks for. StartWith sets
// house and number and puts the recorder in place; a test that calls Start itself has a null house
// and an empty trips list.
class HouseKindTest : public GameTest {
protected:
    // Owns islands 0 .. island, gives them the minions and the level, and starts the scene.
    void StartWith(int island, int minions, int level = 1, const char* gold = "0") {
        // Own takes a count while island is an index: island 3 needs four islands owned. The
        // earlier islands get the same minions and level.
        Own(island + 1);
        for (int i = 0; i <= island; ++i) {
            Map().minionCount[static_cast<std::size_t>(i)] = minions;
            Map().level[static_cast<std::size_t>(i)] = level;
        }
        // The record is filled before Start, so the scene comes up with these values. Gold is
        // given as text because sums such as 1000000000000000 do not fit an int.
        Gold() = Amount::Parse(gold);
        Player().current_happiness = 5000;
        Start();
        house = dynamic_cast<MinionHouse*>(House(island));
        ASSERT_NE(house, nullptr);
        // Listens in on the camera trips the house asks of the game manager.
        auto fly = house->followCam;
        ASSERT_TRUE(fly);
        // The original callback is copied into the lambda before being replaced; otherwise the
        // wrapper would call itself. It is still called after the recording, because the action it
        // carries is what adds the minion on arrival.
        house->followCam = [this, fly](float size, engine::Transform* target, std::function<void()> action) {
            trips.push_back({size, target});
            fly(size, target, std::move(action));
        };
        number = island;
    }
    int Stored() { return Map().minionCount[static_cast<std::size_t>(number)]; }
    int Happiness() { return Player().current_happiness; }
    // The row is the number of minions before the purchase, so Price(2) is what the third one
    // costs.
    static int Price(int row) { return CSVReader::balance.Int(static_cast<std::size_t>(row), "MINION COST"); }

    MinionHouse* house = nullptr;
    int number = 0;
    std::vector<CameraTrip> trips;
};

// ---- buying minions ----

TEST_F(HouseKindTest, APurchaseAtFiveMinionsIsIgnoredAndItsButtonIsOff) {
    // The event is invoked directly although the button is off, so the refusal has to come from
    // the purchase itself. Two seconds outlast the one-second camera trip, after which a wrongly
    // accepted minion would have shown up.
    StartWith(kWood, 5);
    EXPECT_FALSE(house->MinionButtonEnabled());
    house->info.minionUpgradeEvent.Invoke();
    Seconds(2);
    EXPECT_EQ(Happiness(), 5000);
    EXPECT_EQ(Stored(), 5);
    EXPECT_TRUE(trips.empty());
    EXPECT_EQ(house->workers().size(), 5u);
}

struct PriceCase {
    int minions;  // before the purchase: the price's row
    friend std::ostream& operator<<(std::ostream& out, const PriceCase& c) {
        return out << c.minions << " minions";
    }
};

class MinionPriceTest : public HouseKindTest, public ::testing::WithParamInterface<PriceCase> {};

// Follows one purchase through its two halves: happiness is taken and the camera sent at once,
// while the stored count and the new spot change only when the camera's action runs.
TEST_P(MinionPriceTest, TheNextMinionIsPricedByTheRowOfTheMinionsThereAre) {
    const int before = GetParam().minions;
    StartWith(kStone, before);
    ASSERT_GT(Price(before), 0);
    EXPECT_EQ(house->MinionCost(), Price(before));
    EXPECT_TRUE(house->MinionButtonEnabled());
    house->info.minionUpgradeEvent.Invoke();
    EXPECT_EQ(Happiness(), 5000 - Price(before)) << "paid at the purchase";
    EXPECT_EQ(Stored(), before) << "made only when the camera is there";
    ASSERT_EQ(trips.size(), 1u);
    EXPECT_EQ(trips[0].size, 60);
    // Slots are filled in index order: with 2 minions in slots 0 and 1, the camera goes to
    // jobPosition[2].
    EXPECT_EQ(trips[0].target, house->oBJ.jobPosition[static_cast<std::size_t>(before)]);
    // The minion is added one second after the purchase; the extra tenth keeps the check clear of
    // the exact frame.
    Seconds(1.1f);
    EXPECT_EQ(Stored(), before + 1);
    ASSERT_EQ(house->spots().size(), static_cast<std::size_t>(before + 1));
    const engine::Vector3 slot = house->oBJ.jobPosition[static_cast<std::size_t>(before)]->position();
    EXPECT_LT(engine::Vector3::Distance(house->spots().back()->transform()->position(), slot), 0.01f);
}

// The second minion by row 1, the fifth by row 4.
INSTANTIATE_TEST_SUITE_P(Rows, MinionPriceTest, ::testing::Values(PriceCase{1}, PriceCase{2}, PriceCase{4}));

// The limit is inclusive: one happiness below the price keeps the button off, the exact price
// turns it on.
TEST_F(HouseKindTest, TheButtonWaitsForHappinessEnoughForTheNextMinion) {
    StartWith(kWood, 2);
    Player().current_happiness = Price(2) - 1;
    EXPECT_FALSE(house->MinionButtonEnabled());
    Player().current_happiness = Price(2);
    EXPECT_TRUE(house->MinionButtonEnabled());
}

// Purchases still waiting for the camera count towards both price and limit. From 3 minions the
// first call pays Price(3), the second Price(4), and the third finds 3 + 2 = 5 and does nothing,
// although the stored count is still 3.
TEST_F(HouseKindTest, TwoPurchasesInOneSecondTakeTwoSlotsAndAThirdPastFiveIsIgnored) {
    StartWith(kWood, 3);
    house->AddMinion();
    house->AddMinion();
    house->AddMinion();  // the fifth is already paid for
    EXPECT_EQ(Happiness(), 5000 - Price(3) - Price(4));
    EXPECT_FALSE(house->MinionButtonEnabled());
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_NE(trips[0].target, trips[1].target);
    Seconds(1.2f);
    EXPECT_EQ(Stored(), 5);
    ASSERT_EQ(house->spots().size(), 5u);
    // Different camera targets are not enough: the spots themselves must stand apart, so the
    // second minion did not land in the first one's slot.
    EXPECT_GT(engine::Vector3::Distance(house->spots()[3]->transform()->position(),
                                        house->spots()[4]->transform()->position()),
              1);
}

TEST_F(HouseKindTest, APurchaseShortensTheCycleFromTheNextCycleOnly) {
    Own(1);
    Map().automatic[0] = true;  // cycles follow each other by themselves
    const float cycle = Map().resourceTime[0];
    Player().current_happiness = 5000;
    Start();
    Builder* wood = House(kWood);
    Seconds(1);
    wood->AddMinion();
    // The new length is set at once, without waiting for the minion to arrive, but the cycle
    // already running must not pick it up.
    EXPECT_EQ(wood->info.time, cycle - 1);
    // The running cycle keeps its length: it ends at `cycle`, the next one a second sooner.
    auto framesToRestart = [&] {
        int frames = 0;
        float last = Fill(kWood);
        // A restart shows as the fill dropping below its last value. The limit of 1800 frames, 30
        // seconds, ends the loop if that never happens.
        for (; frames < 60 * 30; ++frames) {
            Frames(1);
            if (Fill(kWood) < last) break;
            last = Fill(kWood);
        }
        // The break skips the loop's increment, so a restart seen on the very first frame leaves
        // frames at 0 though one frame has run.
        return frames + 1;
    };
    // Both waits come to cycle - 1 for different reasons. With a cycle of 5 seconds, 4 are left
    // after the first second, and the next cycle lasts 4 in full. Had the purchase cut the running
    // cycle, the first wait would be 3.
    EXPECT_NEAR(framesToRestart() / 60.0f, cycle - 1, 0.05f) << "the rest of the running cycle";
    EXPECT_NEAR(framesToRestart() / 60.0f, cycle - 1, 0.05f) << "a whole shorter cycle";
}

struct KindCase {
    int island;
    bool popUp;
    float startDelay;  // after Add: when the bought worker sets out on its idle task
    friend std::ostream& operator<<(std::ostream& out, const KindCase& c) {
        return out << "island " << c.island;
    }
};

class NewMinionTest : public HouseKindTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NewMinionTest, TheNewSpotPopsUpByKindWithTheBurstAndItsWorkerStartsOnTime) {
    StartWith(GetParam().island, 1);
    house->AddMinion();
    // Add runs when the camera has been there 1 s.
    for (int f = 0; f < 120 && Stored() == 1; ++f) Frames(1);
    // The loop above stops on the frame the minion arrives, at most two seconds in, so the scale
    // below is read before the pop-up has had time to grow.
    ASSERT_EQ(Stored(), 2);
    engine::GameObject* spot = house->spots().back();
    EXPECT_EQ(spot->transform()->localScale().y < 0.5f, GetParam().popUp) << "springs up from flat";
    engine::GameObject* burst = engine::GameObject::Find("Create Particle");
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(engine::Vector3::Distance(burst->transform()->position(), spot->transform()->position()),
              0.01f);
    AI_Script* worker = house->workers().back();
    if (GetParam().startDelay == 0) {
        EXPECT_TRUE(worker->idle.IsRunning());
        return;
    }
    EXPECT_FALSE(worker->idle.IsRunning());
    // Looks a tenth of a second before and after the expected start: for the quarry's 0.5 the
    // worker still stands at 0.4 and is under way at 0.6.
    Seconds(GetParam().startDelay - 0.1f);
    EXPECT_FALSE(worker->idle.IsRunning() || worker->agent->hasPath());
    Seconds(0.2f);
    EXPECT_TRUE(worker->idle.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewMinionTest,
                         ::testing::Values(KindCase{kWood, true, 1}, KindCase{kStone, true, 0.5f},
                                           KindCase{kFish, false, 2}, KindCase{kFarm, true, 0},
                                           KindCase{kMilk, true, 0}));

// ---- milestones ----

TEST_F(HouseKindTest, NineToTenFliesTheCameraToTheFenceAndTenToElevenDoesNothingMore) {
    StartWith(kWood, 1, 9, "1000000000");
    house->Upgrade();
    ASSERT_EQ(house->info.level, 10);
    ASSERT_EQ(trips.size(), 1u);
    EXPECT_EQ(trips[0].size, 100);
    EXPECT_EQ(trips[0].target, house->center);
    EXPECT_EQ(house->house_Effect->index, 0);
    EXPECT_EQ(house->house_Effect->effect_Type, House_Effect::Effect_Type::Fence);
    Seconds(4);
    EXPECT_EQ(house->house_Effect->level[0], nullptr) << "the fence dropped in and was merged";
    house->Upgrade();
    ASSERT_EQ(house->info.level, 11);
    EXPECT_EQ(trips.size(), 1u);
}

// With no gold the step from 29 to 30 is refused, so neither the camera nor the stage for level 30
// may react.
TEST_F(HouseKindTest, ARefusedUpgradeAtThirtyShowsNoMilestone) {
    StartWith(kWood, 1, 29, "0");
    house->Upgrade();
    Seconds(3);
    EXPECT_EQ(house->info.level, 29);
    EXPECT_TRUE(trips.empty());
    EXPECT_NE(house->house_Effect->level[2], nullptr) << "stage 2 still waits";
    EXPECT_EQ(house->house_Effect->index, 0) << "no stage was chosen";
}

TEST_F(HouseKindTest, FortyNineToFiftyShowsTheLandmarkInPlay) {
    StartWith(kMilk, 1, 49, "1000000000000000");
    // The landmark must start hidden, or finding it active later would prove nothing.
    ASSERT_FALSE(house->house_Effect->landMark->gameObject->activeSelf());
    house->Upgrade();
    ASSERT_EQ(house->info.level, 50);
    ASSERT_EQ(trips.size(), 1u);
    // The dairy's camera comes close, onto the house itself.
    EXPECT_EQ(trips[0].size, 40);
    EXPECT_EQ(trips[0].target, house->transform());
    EXPECT_EQ(house->house_Effect->effect_Type, House_Effect::Effect_Type::ScaleY_Effect);
    Seconds(1.2f);
    EXPECT_TRUE(house->house_Effect->landMark->gameObject->activeSelf());
    Seconds(5);
    EXPECT_EQ(house->house_Effect->level[4], nullptr) << "the last stage came in and was merged";
    EXPECT_TRUE(house->house_Effect->landMark->gameObject->activeInHierarchy());
}

TEST_F(HouseKindTest, AQuarryLoadedAtThirtyShowsItsExtraIslandInPlace) {
    // No upgrade is made and no time passes: at level 30 the extra island has to be at its final
    // height straight from Start.
    StartWith(kStone, 1, 30);
    auto* quarry = dynamic_cast<Builder_Stone*>(house);
    ASSERT_NE(quarry->childLand, nullptr);
    EXPECT_TRUE(quarry->childLand->gameObject->activeInHierarchy());
    EXPECT_EQ(quarry->childLand->position().y, 0);
}

TEST_F(HouseKindTest, AQuarryReachingThirtyRaisesItsExtraIslandOverOneSecond) {
    StartWith(kStone, 1, 29, "1000000000000");
    auto* quarry = dynamic_cast<Builder_Stone*>(house);
    ASSERT_FALSE(quarry->childLand->gameObject->activeInHierarchy());
    const float below = quarry->childLand->position().y;
    // Starting well below zero leaves room to see the rise: the half-second check needs a height
    // strictly between this one and 0.
    ASSERT_LT(below, -5);
    house->Upgrade();
    ASSERT_EQ(house->info.level, 30);
    EXPECT_TRUE(quarry->childLand->gameObject->activeInHierarchy());
    Seconds(0.5f);
    EXPECT_GT(quarry->childLand->position().y, below);
    EXPECT_LT(quarry->childLand->position().y, 0);
    ASSERT_EQ(trips.size(), 1u) << "the camera sets out as the island rises";
    Seconds(0.6f);
    EXPECT_EQ(quarry->childLand->position().y, 0);
}

}  // namespace
