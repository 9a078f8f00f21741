// Villagers on a flat ground with its walking surface: the activity choice, benches, the heart,
// taps, the walk out of the door and conversations. The animator is a small one whose clips
// call the villagers' hooks as the real clips do.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Random.h"
#include "support/TestSupport.h"
#include "villagers/Chair.h"
#include "villagers/Conversations.h"
#include "villagers/Human.h"
#include "villagers/VillagerLists.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Runs villagers frame by frame at 60 frames a second and checks what they do through their state,
// their coroutines, their agent and their animator. A villager chooses an activity, a coroutine
// carries it out, and events in the animation clips call back into the villager to choose the next
// one. Free benches sit in a shared list that the villagers draw from and give back to. The ground
// has to be baked before a villager can walk, and the list must be reachable before a bench or
// villager is made.
constexpr int kGround = 8;

// Sit is a bool that holds its state until cleared, while Touch and Talking are triggers. Touch
// and Talk are entered only from Idle, and no transition reads Move, so a walking villager stays
// in Idle. The event times matter to the tests: getting up calls its hook after 0.3 s, touch after
// 0.5 s and talk after 1 s.
const char* kController = R"({
  "parameters": [{"name": "Move", "type": "bool"}, {"name": "Move_Index", "type": "float"},
    {"name": "Sit", "type": "bool"}, {"name": "Touch", "type": "trigger"}, {"name": "Touch_Index", "type": "float"},
    {"name": "Talking", "type": "trigger"}, {"name": "Talking_Index", "type": "float"}],
  "clips": [{"name": "idle", "length": 1, "loop": true},
            {"name": "sit", "length": 1, "loop": true},
            {"name": "stand", "length": 0.3, "events": [{"time": 0.3, "name": "Chair_SitUp"}]},
            {"name": "touch", "length": 0.5, "events": [{"time": 0.5, "name": "Agent_Move"}]},
            {"name": "talk", "length": 1, "events": [{"time": 1, "name": "EndAnimation_RandomState"}]}],
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Sit", "clip": "sit"}, {"name": "Stand", "clip": "stand"},
             {"name": "Touch", "clip": "touch"}, {"name": "Talk", "clip": "talk"}],
  "transitions": [
    {"from": "Idle", "to": "Sit", "conditions": [{"parameter": "Sit", "mode": "if"}]},
    {"from": "Idle", "to": "Touch", "conditions": [{"parameter": "Touch", "mode": "if"}]},
    {"from": "Idle", "to": "Talk", "conditions": [{"parameter": "Talking", "mode": "if"}]},
    {"from": "Sit", "to": "Stand", "conditions": [{"parameter": "Sit", "mode": "ifNot"}]},
    {"from": "Stand", "to": "Idle", "exitTime": 1}, {"from": "Touch", "to": "Idle", "exitTime": 1},
    {"from": "Talk", "to": "Idle", "exitTime": 1}]})";

class HumanTest : public ::testing::Test {
protected:
    HumanTest() : engine(engine::EngineOptions{CleanTestFolder("villagers", "human"), 77}) {
        // Set before anything is created, because a new bench turns up in this list without the
        // test adding it.
        VillagerLists::instance = &lists;
        auto ground = std::make_shared<engine::Mesh>();
        ground->SetVertices({{-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200}});
        // Two triangles cover the 400 by 400 square. Their winding makes the ground face up;
        // reversed, it would face down.
        ground->SetIndices({0, 1, 2, 0, 2, 3});
        GameObject* floor = GameObject::Create("Ground");
        floor->layer = kGround;
        floor->AddComponent<engine::MeshRenderer>(ground);
        surface = GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        // The mask has one bit for each layer, so 1 << 8 = 256 selects the ground's layer alone.
        surface->layerMask = 1 << kGround;
        surface->settings.cellSize = 1;
        surface->BuildNavMesh();
        Human::watch = [this](Human& villager) {
            ++watched;
            lastWatched = &villager;
        };
    }
    // Both statics point into this fixture. Members are destroyed in reverse order, so lists goes
    // before the engine that still holds the villagers; clearing the pointer first keeps it from
    // leading to a dead list.
    ~HumanTest() override {
        Human::watch = nullptr;
        VillagerLists::instance = nullptr;
    }

    // The object is put together while switched off, so that it wakes with its controller, agent
    // and heart all in place. The villager is added to the list here by hand, which makes the list
    // order the order of creation.
    Human* MakeVillager(Vector3 at) {
        GameObject* object = GameObject::Create("Villager");
        object->SetActive(false);
        object->transform()->SetPosition(at);
        object->AddComponent<engine::Animator>()->SetController(
            std::make_shared<const engine::AnimatorController>(engine::AnimatorController::FromJson(kController)));
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        agent->acceleration = 60;
        // With avoidance off, villagers don't steer around each other, so a walk depends on its
        // destination and not on who else is near.
        agent->avoidOthers = false;
        auto* heart = GameObject::Create("Heart", object->transform());
        auto* human = object->AddComponent<Human>();
        human->happinessIcon = heart;
        object->SetActive(true);
        lists.human.push_back(human);
        return human;
    }

    Chair* MakeBench(Vector3 at) {
        GameObject* object = GameObject::Create("Bench");
        object->transform()->SetPosition(at);
        return object->AddComponent<Chair>();
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a tiny float error can't drop one: 0.1 s
        // gives 6 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(1.f / 60);
    }
    // The condition is tested before each tick and once more after the last, so one that already
    // holds costs no frame. A limit of 10 s allows 600 ticks; running out gives false, which the
    // callers assert on.
    template <typename Done>
    bool RunUntil(Done done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            engine.Tick(1.f / 60);
        }
        return done();
    }

    engine::Engine engine;
    VillagerLists lists;
    engine::NavMeshSurface* surface = nullptr;
    int watched = 0;
    Human* lastWatched = nullptr;
};

// No tick runs here, so each round tests the choice alone. With one bench, 400 even draws give
// about 200 sits with a standard deviation of 10, so the bounds 150 and 250 lie five deviations
// away.
TEST_F(HumanTest, ActivityChoice_EmptyBenchListAlwaysWanders_OneBenchSitsAboutHalfTheTime) {
    Human* villager = MakeVillager({0, 0, 0});
    for (int i = 0; i < 200; ++i) {
        villager->RandomState();
        EXPECT_EQ(villager->state, Human::State::MOVE);
        EXPECT_FALSE(villager->chair.IsRunning());
        villager->move.Stop();
    }
    Chair* bench = MakeBench({10, 0, 0});
    int sat = 0;
    for (int i = 0; i < 400; ++i) {
        villager->RandomState();
        ASSERT_TRUE(villager->state == Human::State::MOVE || villager->state == Human::State::SIT);
        if (villager->state == Human::State::SIT) {
            ++sat;
            EXPECT_TRUE(lists.chiar_List.empty()) << "a drawn bench leaves the list";
            // Stopping the routine also stops it from giving the bench back, so the list is
            // refilled by hand for the next draw.
            villager->chair.Stop();
            lists.chiar_List = {bench};
        }
        villager->move.Stop();
    }
    EXPECT_GT(sat, 150);
    EXPECT_LT(sat, 250);
}

TEST_F(HumanTest, WanderDestinationLiesInTheSquareAroundTheVillagerAtHeightZero) {
    Human* villager = MakeVillager({3, 0, -4});
    Run(0.1f);
    // Index 0 is x and index 1 is z. The starting values lie outside the range of the draws, so
    // the first draw replaces them.
    std::array<int, 2> lowest{100, 100}, highest{-100, -100};
    for (int i = 0; i < 400; ++i) {
        const Vector3 here = villager->transform()->position();
        villager->move.Stop();
        villager->StartState();
        const Vector3 to = villager->agent->destination();
        const float dx = to.x - here.x, dz = to.z - here.z;
        EXPECT_NEAR(dx, std::round(dx), 1e-3);
        EXPECT_NEAR(dz, std::round(dz), 1e-3);
        lowest = {std::min(lowest[0], int(std::round(dx))), std::min(lowest[1], int(std::round(dz)))};
        highest = {std::max(highest[0], int(std::round(dx))), std::max(highest[1], int(std::round(dz)))};
        EXPECT_NEAR(to.y, 0, 0.3f);
    }
    // Offsets are whole numbers from -50 to 49 on each axis. Ten of those hundred values lie below
    // -40, so 400 even draws that miss them all are next to impossible.
    EXPECT_GE(lowest[0], -50);
    EXPECT_GE(lowest[1], -50);
    EXPECT_LE(highest[0], 49);
    EXPECT_LE(highest[1], 49);
    EXPECT_LT(lowest[0], -40) << "the draws cover the square";
    EXPECT_GT(highest[1], 40);
}

// A wander ends in the frame the villager comes within its arrival distance, and the next one
// starts in that frame: no frame ends with a wander arrived but still going on.
TEST_F(HumanTest, EveryWanderEndsInTheFrameTheVillagerArrives) {
    Human* villager = MakeVillager({0, 0, 0});
    Run(0.1f);
    villager->move.Stop();
    villager->StartState();
    Vector3 destination = villager->agent->destination();
    int wanders = 0;
    // The frame limit is 300 s of play, so a villager that never arrives fails the count below
    // instead of looping forever.
    for (int f = 0; f < 60 * 300 && wanders < 5; ++f) {
        engine.Tick(1.f / 60);
        ASSERT_TRUE(villager->move.IsRunning()) << "frame " << f;
        // A wander that had arrived but was still open at the end of the frame would show as a
        // distance below kArrived.
        ASSERT_GE(villager->agent->remainingDistance(), Human::kArrived) << "frame " << f;
        // A new destination is the sign that one wander ended and the next began.
        if (villager->agent->destination() != destination) {
            ++wanders;
            destination = villager->agent->destination();
        }
    }
    EXPECT_EQ(wanders, 5);
}

TEST_F(HumanTest, BenchIsHeldWhileWalkingAndSittingAndReturnsAfterStandingUp) {
    Chair* bench = MakeBench({6, 0, 0});
    Human* villager = MakeVillager({0, 0, 0});
    villager->move.Stop();
    villager->state = Human::State::SIT;
    // The sit is started directly and not left to RandomState's draw. The coroutine runs its first
    // part inside StartCoroutine, which is why the bench has left the list by the next line,
    // before any tick.
    villager->chair = villager->StartCoroutine(villager->ChairSearch());
    EXPECT_TRUE(lists.chiar_List.empty());
    ASSERT_TRUE(RunUntil([&] { return villager->animator->GetBool("Sit"); }, 10));
    EXPECT_EQ(villager->seat(), bench);
    EXPECT_FALSE(villager->animator->GetBool("Move"));
    EXPECT_TRUE(lists.chiar_List.empty());
    // Sitting lasts 5, 10 or 15 s, then 0.5 s after getting up the bench is free again.
    ASSERT_TRUE(RunUntil([&] { return !lists.chiar_List.empty(); }, 16.5f));
    EXPECT_EQ(lists.chiar_List.front(), bench);
    Run(0.5f);
    EXPECT_TRUE(villager->move.IsRunning() || villager->chair.IsRunning()) << "Chair_SitUp chose what is next";
}

// The stand-up clip may choose the next bench before the sit routine has given the last one
// back (here its event comes 0.3 s in, the give-back 0.5 s in). Over many sits of two villagers
// on two benches, every bench stays either free or held by one villager, and nobody sits on
// a bench that was given back under it.
TEST_F(HumanTest, BenchesStayAccountedForWhenTheNextSitIsChosenBeforeTheLastBenchIsBack) {
    const std::array<Chair*, 2> benches{MakeBench({6, 0, 0}), MakeBench({-6, 0, 4})};
    const std::array<Human*, 2> villagers{MakeVillager({0, 0, 0}), MakeVillager({2, 0, -3})};
    // Free in the list, or the bench a villager walks to or sits on.
    const auto Claims = [&](const Chair* bench) {
        // One claim is the normal count. Two would mean that a bench is both free and held, or
        // held by both villagers.
        return std::count(lists.chiar_List.begin(), lists.chiar_List.end(), bench) +
               std::count_if(villagers.begin(), villagers.end(), [&](const Human* h) { return h->seat() == bench; });
    };
    for (Human* villager : villagers) villager->StartState();
    int sits = 0;
    bool wasSitting[2] = {false, false};
    // Ten minutes of play, 36000 frames. Sits are counted in every frame, but the claims are
    // checked only every 30th, twice a second.
    for (int frame = 0; frame < 600 * 60; ++frame) {
        engine.Tick(1.f / 60);
        for (int v = 0; v < 2; ++v) {
            const bool sitting = villagers[v]->animator->GetBool("Sit");
            // Adds 1 only in the frame where Sit turns on, so a long sit counts once.
            sits += sitting && !wasSitting[v];
            wasSitting[v] = sitting;
        }
        if (frame % 30) continue;
        // Zero claims is allowed here because a bench on its way back belongs to nobody for a
        // moment.
        for (Chair* bench : benches) ASSERT_LE(Claims(bench), 1) << "frame " << frame << ": a bench taken twice";
    }
    EXPECT_GT(sits, 20) << "the villagers sat often enough for the case to come up";
    // A bench being given back is briefly nobody's; within the give-back's half second it is.
    EXPECT_TRUE(RunUntil([&] { return Claims(benches[0]) == 1 && Claims(benches[1]) == 1; }, 1));
}

// The two runs stop at 59.9 s and 60.1 s, on either side of the minute.
TEST_F(HumanTest, FirstHeartShowsSixtySecondsAfterCreation) {
    Human* villager = MakeVillager({0, 0, 0});
    villager->StartState();
    Run(59.9f);
    EXPECT_FALSE(villager->isHappiness);
    EXPECT_FALSE(villager->happinessIcon->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(villager->isHappiness);
    EXPECT_TRUE(villager->happinessIcon->activeSelf());
}

TEST_F(HumanTest, TapWithNoHeartOpensWatchModeWhateverTheVillagerDoesAndChangesNothingElse) {
    MakeBench({6, 0, 0});
    Human* villager = MakeVillager({0, 0, 0});
    villager->move.Stop();
    villager->state = Human::State::SIT;
    villager->chair = villager->StartCoroutine(villager->ChairSearch());
    ASSERT_TRUE(RunUntil([&] { return villager->animator->GetBool("Sit"); }, 10));
    // The agent's stop flag is compared with its value before the tap, so the test holds whichever
    // way sitting leaves it.
    const bool stopped = villager->agent->isStopped();
    villager->OnTapped();
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(lastWatched, villager);
    EXPECT_EQ(villager->state, Human::State::SIT);
    EXPECT_EQ(villager->agent->isStopped(), stopped);
    EXPECT_TRUE(villager->animator->GetBool("Sit"));
    EXPECT_TRUE(villager->happiness.IsRunning()) << "the heart timer runs on";
}

TEST_F(HumanTest, SittingVillagerIsCollectedWithoutTouchAndWithoutStopping) {
    MakeBench({6, 0, 0});
    Human* villager = MakeVillager({0, 0, 0});
    villager->move.Stop();
    villager->state = Human::State::SIT;
    villager->chair = villager->StartCoroutine(villager->ChairSearch());
    ASSERT_TRUE(RunUntil([&] { return villager->animator->GetBool("Sit"); }, 10));
    // The heart is set by hand because a sit lasts 15 s at most and would be over before the 60 s
    // timer brought one.
    villager->isHappiness = true;
    villager->happinessIcon->SetActive(true);
    villager->OnTapped();
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(villager->isHappiness);
    EXPECT_FALSE(villager->happinessIcon->activeSelf());
    EXPECT_FALSE(villager->agent->isStopped());
    // A few frames give the animator time to act on a touch trigger, had the tap set one.
    Run(0.1f);
    EXPECT_NE(villager->animator->currentState(), "Touch");
    EXPECT_EQ(villager->animator->currentState(), "Sit");
}

// What a tap does hangs on isHappiness. The first tap clears it by collecting, so the second finds
// no heart and opens watch mode, even though the touch reaction is still playing.
TEST_F(HumanTest, TwoQuickTapsCollectOnceAndTheSecondOpensWatchMode) {
    Human* villager = MakeVillager({0, 0, 0});
    villager->StartState();
    Run(60.1f);
    ASSERT_TRUE(villager->isHappiness);
    villager->OnTapped();
    EXPECT_FALSE(villager->isHappiness);
    EXPECT_TRUE(villager->agent->isStopped()) << "a wandering villager stops for its touch reaction";
    EXPECT_EQ(watched, 0);
    villager->OnTapped();
    EXPECT_EQ(watched, 1);
    // The touch clip releases the agent; the next heart comes 60 s after the collection.
    Run(1);
    EXPECT_FALSE(villager->agent->isStopped());
    // Together with the second already run this makes 59.5 s since the collection, just short of
    // the next heart; the run after it reaches 60.5 s.
    Run(58.5f);
    EXPECT_FALSE(villager->isHappiness);
    Run(1);
    EXPECT_TRUE(villager->isHappiness);
}

TEST_F(HumanTest, CollectionIsFiveToTwentyEachEquallyLikely) {
    engine::Random::Seed(5);
    // Sized 21 so that a draw up to 20 is its own index. The two asserts leave the test before a
    // draw outside the range could write past the array.
    std::array<int, 21> seen{};
    constexpr int kDraws = 16000;
    for (int i = 0; i < kDraws; ++i) {
        const int n = Human::DrawHappiness();
        ASSERT_GE(n, 5);
        ASSERT_LE(n, 20);
        ++seen[n];
    }
    for (int n = 5; n <= 20; ++n) {
        // Sixteen values share 16000 draws, so about 1000 each with a standard deviation near 31;
        // the bounds lie almost five deviations out.
        EXPECT_GT(seen[n], 850) << n;
        EXPECT_LT(seen[n], 1150) << n;
    }
}

TEST_F(HumanTest, SpawnWalkGoesToTheOriginThenWandersWithTheFirstHeart60sLater) {
    Human* villager = MakeVillager({0, 0, -28});
    // The state is changed while the villager is switched off, so that switching it on finds SPAWN
    // already set.
    villager->gameObject->SetActive(false);
    villager->state = Human::State::SPAWN;
    villager->gameObject->SetActive(true);
    villager->SpawnCharacter();
    EXPECT_EQ(villager->agent->speed, Human::kRunSpeed);
    ASSERT_TRUE(RunUntil([&] { return villager->state == Human::State::MOVE; }, 15));
    EXPECT_LT(Vector3::Distance(villager->transform()->position(), {0, 0, 0}), 0.2f);
    // RunUntil stopped in the frame the walk ended, so the minute is counted from the arrival: no
    // heart after 59.8 s, one by 60.1 s.
    Run(59.8f);
    EXPECT_FALSE(villager->isHappiness);
    Run(0.3f);
    EXPECT_TRUE(villager->isHappiness);
}

TEST_F(HumanTest, ConversationBringsTwoWanderersTogetherAndBothWanderAfterwards) {
    Human* host = MakeVillager({0, 0, 0});
    Human* visitor = MakeVillager({15, 0, 0});
    host->StartState();
    visitor->StartState();
    Run(0.1f);
    auto* talks = GameObject::Create("Talks")->AddComponent<Conversations>();
    ASSERT_TRUE(talks->Pair());
    EXPECT_EQ(visitor->state, Human::State::TALK);
    EXPECT_FALSE(host->move.IsRunning());
    ASSERT_TRUE(RunUntil([&] { return !visitor->talk.IsRunning() && !host->talk.IsRunning(); }, 10));
    // Both talk routines have ended by now, so this is the distance at which the two stand to
    // talk.
    EXPECT_LT(Vector3::Distance(host->transform()->position(), visitor->transform()->position()), Human::kTalkReach);
    // The talk clip ends in EndAnimation_RandomState: both wander again.
    Run(1.5f);
    EXPECT_EQ(visitor->state, Human::State::MOVE);
    EXPECT_TRUE(visitor->move.IsRunning());
    EXPECT_TRUE(host->move.IsRunning());
    EXPECT_FALSE(host->agent->isStopped());
}

// The search goes by list order, which is creation order here. With a and b wandering and c
// sitting it gives b; once b talks it gives a; with no villagers it gives null.
TEST_F(HumanTest, HumanSearchGivesTheLastWanderingVillager) {
    EXPECT_EQ(lists.HumanSearch(), nullptr);
    Human* a = MakeVillager({0, 0, 0});
    Human* b = MakeVillager({5, 0, 0});
    Human* c = MakeVillager({10, 0, 0});
    a->state = Human::State::MOVE;
    b->state = Human::State::MOVE;
    c->state = Human::State::SIT;
    EXPECT_EQ(lists.HumanSearch(), b);
    b->state = Human::State::TALK;
    EXPECT_EQ(lists.HumanSearch(), a);
}

}  // namespace
