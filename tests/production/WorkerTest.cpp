// The workers' behaviour on their own: on a flat ground with its walking surface, each kind
// with a small animator controller whose clips call the key events as the kinds' clips do.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/PublicManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSurface.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "production/Farmer_Field.h"
#include "production/Fish.h"
#include "production/Fish_Water.h"
#include "production/Lumber.h"
#include "production/Lumber_Tree.h"
#include "production/Milk.h"
#include "production/Milk_Cow.h"
#include "production/Miner.h"
#include "production/Miner_Stone.h"
#include "production/Scarecrow.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The ground is put on this layer and the surface's mask is built from it as 1 << 8, so the two
// must stay in step.
constexpr int kGround = 8;

// Walk while "Move"; "Ready" (or "Action" fired as a trigger) starts the work clip, which
// loops while "Action" holds (hitters) or plays once.
std::string Controller(const std::string& actionType, const std::string& work, bool loop,
                       const std::string& events, const std::string& into) {
    // The controller is JSON pieced together around the arguments. A looping work clip goes back
    // to Idle when "Action" is switched off, while one played once goes back when it reaches its
    // end. In both kinds "Move" takes the worker from Work straight to Walk.
    return R"({"parameters": [{"name": "Move", "type": "bool"}, {"name": "Action", "type": ")" + actionType +
           R"("}, {"name": "Ready", "type": "trigger"}],
      "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 0.5, "loop": true,
                 "events": [{"time": 0.1, "name": "JumpStart"}, {"time": 0.4, "name": "JumpEnd"}]},
                {"name": "work", "length": )" +
           work + R"(, "loop": )" + (loop ? "true" : "false") + R"(, "events": [)" + events + R"(]}],
      "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Work", "clip": "work"}],
      "transitions": [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
        {"from": "Idle", "to": "Work", "conditions": [{"parameter": ")" +
           into + R"(", "mode": "if"}]},
        {"from": "Work", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        )" +
           (loop
                ? R"({"from": "Work", "to": "Idle", "conditions": [{"parameter": "Action", "mode": "ifNot"}]})"
                : R"({"from": "Work", "to": "Idle", "exitTime": 1})") +
           "]}";
}

// The clip is half a second long and loops, so its blows fall at 0.3 s, 0.8 s, 1.3 s and so on
// until "Action" goes off.
const std::string kHitter =
    Controller("bool", "0.5", true, R"({"time": 0.3, "name": "Animation_Key_Event"})", "Ready");
// One cast is one pass of a ten second clip. From "Swipe" at 1.6 s to "Pull" at 8.35 s the float
// is on the water for 6.75 s.
const std::string kFisher = Controller(
    "bool", "10", false,
    R"({"time": 0.6, "name": "Throw"}, {"time": 1.6, "name": "Swipe"}, {"time": 8.35, "name": "Pull"},
                  {"time": 9.9, "name": "Animation_Key_Event"})",
    "Ready");
// The event sits on the very last moment of the clip, the same moment at which the state may leave
// for Idle. It still has to fire.
const std::string kMilker =
    Controller("trigger", "3", false, R"({"time": 3, "name": "HomeActionkey"})", "Action");
const std::string kFarmer =
    Controller("trigger", "1.5", false, R"({"time": 0.9, "name": "WheatEffect"})", "Action");

// Gives each test a flat walking surface with a home marker, and helpers to build workers and work
// places on it. A test makes the work place first, then the worker, fills in the worker's job and
// startPos, calls Wake, and starts the behaviour with Load_State.
class WorkerTest : public ::testing::Test {
protected:
    // The engine comes first because the objects below are created in it. The ground must have its
    // mesh and layer before BuildNavMesh runs, or there would be nothing to walk on.
    WorkerTest() : engine(engine::EngineOptions{CleanTestFolder("production", "workers"), 2024}) {
        auto ground = std::make_shared<engine::Mesh>();
        ground->SetVertices({{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}});
        // Two triangles share the diagonal from corner 0 to corner 2. Their corners are ordered so
        // that both faces point up.
        ground->SetIndices({0, 1, 2, 0, 2, 3});
        GameObject* floor = GameObject::Create("Ground");
        floor->layer = kGround;
        floor->AddComponent<engine::MeshRenderer>(ground);
        surface = GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        surface->layerMask = 1 << kGround;
        surface->BuildNavMesh();
        home = Marker("Home", {0, 0, -8});
    }

    // The position is set after the parent, so it is meant in world space for a child as well.
    Transform* Marker(const char* name, Vector3 at, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->SetPosition(at);
        return object->transform();
    }

    // A worker of the kind at the point, inactive until its parts are in.
    template <typename Worker>
    Worker* MakeWorker(const std::string& controller, Vector3 at,
                       AI_Script::State state = AI_Script::State::IDLE) {
        GameObject* object = GameObject::Create("Worker");
        // Switched off before the parts are added, so the worker does not start with its job still
        // unset. The caller switches it on with Wake.
        object->SetActive(false);
        object->transform()->SetPosition(at);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetController(std::make_shared<const engine::AnimatorController>(
            engine::AnimatorController::FromJson(controller)));
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        // At this acceleration full speed is reached after 6 / 40 = 0.15 s. With avoidance off, no
        // other agent can bend the path, which keeps arrival times regular.
        agent->speed = 6;
        agent->acceleration = 40;
        agent->avoidOthers = false;
        auto* worker = object->AddComponent<Worker>();
        worker->state = state;
        // The place to go home to is the same for these workers. The work place, startPos, depends
        // on the kind and is left to the test.
        worker->endPos = home;
        return worker;
    }
    // Call it after the job and startPos are set, and before handlers are added or Load_State is
    // called.
    static void Wake(AI_Script* worker) { worker->gameObject->SetActive(true); }

    Lumber_Tree* MakeTree(Vector3 at) {
        GameObject* root = GameObject::Create("Tree");
        root->SetActive(false);
        root->transform()->SetPosition(at);
        auto* tree = root->AddComponent<Lumber_Tree>();
        // The top hangs one unit above the root. Its body is kinematic, so it stands until the
        // felling lets physics take it, and the tests read that flag to tell a felled tree from a
        // standing one.
        tree->tree_top = Marker("Top", at + Vector3{0, 1, 0}, root->transform());
        tree->top_Rigidbody = tree->tree_top->gameObject->AddComponent<engine::Rigidbody>();
        tree->top_Rigidbody->isKinematic = true;
        // Two units in front of the trunk, so the woodcutter never has to reach the tree's own
        // position.
        tree->jobPosition = Marker("Job", at + Vector3{0, 0, -2}, root->transform());
        root->SetActive(true);
        return tree;
    }

    // The step is fixed at a sixtieth of a second, so a count of frames is an exact measure of
    // game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.f / 60);
    }
    // Rounds to the nearest whole frame: 2.9 s gives 174 frames and 0.15 s gives 9. Truncating
    // alone could lose a frame to floating point error.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    engine::Engine engine;
    engine::NavMeshSurface* surface = nullptr;
    Transform* home = nullptr;
};

// ---- woodcutter and miner ----

TEST_F(WorkerTest, AWoodcuttersBoutIsThreeToSevenChopsAndTheLastOneFellsTheTree) {
    Lumber_Tree* tree = MakeTree({6, 0, 6});
    auto* lumber = MakeWorker<Lumber>(kHitter, home->position());
    lumber->lumber_Tree = tree;
    lumber->startPos = tree->jobPosition;
    Wake(lumber);
    std::vector<int> bouts;
    int chops = 0;
    bool felledEarly = false;
    // Runs after the woodcutter's own answer to the same event, so currentCount and the tree
    // already show the result of this chop. A count back at 0 marks the end of a bout.
    lumber->animator->AddEventHandler(AI_Script::kKeyEvent, [&] {
        ++chops;
        const bool felled = !tree->top_Rigidbody->isKinematic;
        if (lumber->currentCount == 0) {  // that was the bout's last chop
            EXPECT_TRUE(felled) << "the last chop fells the tree";
            bouts.push_back(chops);
            chops = 0;
        } else if (felled) {
            felledEarly = true;
        }
    });
    // The handler is in place before the behaviour starts, so the first chop is counted too.
    lumber->Load_State();
    // Six bouts end the loop. The limit of 90 s of game time is there so that a worker who is
    // stuck fails the test instead of hanging it.
    for (int f = 0; f < 60 * 90 && bouts.size() < 6; ++f) Frames(1);
    ASSERT_GE(bouts.size(), 6u);
    for (int n : bouts) {
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 7);
    }
    EXPECT_FALSE(felledEarly) << "only the last chop fells it";
}

TEST_F(WorkerTest, AFelledTreeLiesSinksAndStandsAgainAfterEightAndAHalfSeconds) {
    Lumber_Tree* tree = MakeTree({6, 0, 6});
    // Kept in local space, because the top has to return to its place on the tree.
    const Vector3 origin = tree->tree_top->localPosition();
    tree->Action_Complete();
    // The checks fall at 2.9 s, 8.1 s and 8.6 s after the felling: lying on the ground, held again
    // by the tree, and standing at full size just after the 8.5 s are over.
    Seconds(2.9f);
    EXPECT_FALSE(tree->top_Rigidbody->isKinematic);
    EXPECT_LE(tree->tree_top->position().y, 0.01f) << "it fell to the ground and lies there";
    EXPECT_GE(tree->tree_top->position().y, -0.01f);
    Seconds(5.2f);
    EXPECT_TRUE(tree->top_Rigidbody->isKinematic);
    Seconds(0.5f);
    EXPECT_EQ(tree->tree_top->localPosition().y, origin.y);
    EXPECT_NEAR(tree->tree_top->localScale().y, 1, 1e-4f);
}

TEST_F(WorkerTest, AWorkStateWoodcutterChopsWhereItStandsWithoutWalking) {
    Lumber_Tree* tree = MakeTree({6, 0, 6});
    // The work place is at (6, 0, 4), more than seven units away, so any attempt to walk there
    // would show up as a path or a change of position.
    const Vector3 at{0, 0, 0};
    auto* lumber = MakeWorker<Lumber>(kHitter, at, AI_Script::State::WORK);
    lumber->lumber_Tree = tree;
    lumber->startPos = tree->jobPosition;
    Wake(lumber);
    int chops = 0;
    lumber->animator->AddEventHandler(AI_Script::kKeyEvent, [&] { ++chops; });
    lumber->Load_State();
    EXPECT_FALSE(lumber->animator->GetBool(AI_Script::kMove));
    EXPECT_TRUE(lumber->animator->GetBool(AI_Script::kAction));
    // The loop stops at the first chop, which is why the count is exactly one. Two seconds are
    // ample for a blow 0.3 s into the clip.
    for (int f = 0; f < 120 && chops == 0; ++f) {
        Frames(1);
        EXPECT_FALSE(lumber->agent->hasPath());
    }
    EXPECT_EQ(chops, 1);
    EXPECT_LT(engine::Vector3::Distance(lumber->transform()->position(), at), 0.01f);
}

TEST_F(WorkerTest, EveryBlowOfTheMinerSquashesTheRockTheLastToo) {
    GameObject* rockObject = GameObject::Create("Rock");
    rockObject->transform()->SetPosition({-6, 0, 6});
    auto* rock = rockObject->AddComponent<Miner_Stone>();
    // The rock is pressed down to 0.7 of its height. The 0.8 used below lies between that and full
    // height, so it tells a squashed rock from one at rest.
    rock->actionScale_Y = 0.7f;
    rock->jobPosition = Marker("Job", {-6, 0, 3}, rockObject->transform());
    auto* miner = MakeWorker<Miner>(kHitter, home->position());
    miner->miner_Stone = rock;
    miner->startPos = rock->jobPosition;
    Wake(miner);
    int blows = 0, squashed = 0, bouts = 0;
    miner->animator->AddEventHandler(AI_Script::kKeyEvent, [&] {
        ++blows;
        if (miner->currentCount == 0) ++bouts;
    });
    miner->Load_State();
    int seen = 0;
    for (int f = 0; f < 60 * 60 && bouts < 3; ++f) {
        Frames(1);
        if (blows > seen) {
            seen = blows;
            // Blows are half a second apart, so these 15 frames end before the next one and no
            // blow is missed or counted twice.
            Frames(15);  // a quarter second into the squash
            if (rockObject->transform()->localScale().y < 0.8f) ++squashed;
        }
    }
    ASSERT_EQ(bouts, 3);
    // Three bouts of three to seven blows give between 9 and 21.
    EXPECT_GE(blows, 9);
    EXPECT_LE(blows, 21);
    EXPECT_EQ(squashed, blows);
}

TEST_F(WorkerTest, ArrivalIsTestedFromTheFrameAfterTheDestinationIsSet) {
    Lumber_Tree* tree = MakeTree({6, 0, 6});
    // Already standing on its work place: the walk is 0 long from the start.
    auto* lumber = MakeWorker<Lumber>(kHitter, tree->jobPosition->position());
    lumber->lumber_Tree = tree;
    lumber->startPos = tree->jobPosition;
    Wake(lumber);
    lumber->Load_State();
    int frame = 0;
    // Setting out is expected after about 30 frames. The limit of 60 ends the wait if the worker
    // never goes.
    while (!lumber->animator->GetBool(AI_Script::kMove) && frame < 60) {
        Frames(1);
        ++frame;
    }
    ASSERT_TRUE(lumber->animator->GetBool(AI_Script::kMove)) << "it set out after its half second";
    // The number of blows is drawn when the work begins, so a 0 here means arrival has not been
    // noticed yet, although the distance was 0 from the start. One frame later the walk is over
    // and the number is at least 3.
    EXPECT_EQ(lumber->randomMaxCount, 0) << "the work has not started in the frame of the destination";
    Frames(1);
    EXPECT_FALSE(lumber->animator->GetBool(AI_Script::kMove));
    EXPECT_GE(lumber->randomMaxCount, 3);
}

// Both walks of a worker, round after round: the walk out ends its idle task (and starts the
// work) in the very frame the agent arrives, and the walk home starts the next idle task on
// the first frame at least the workers' pause after the arrival, never earlier or later.
TEST_F(WorkerTest, EveryWalkEndsItsTaskInTheFrameTheWorkerArrives) {
    Lumber_Tree* tree = MakeTree({6, 0, 6});
    auto* lumber = MakeWorker<Lumber>(kHitter, home->position());
    lumber->lumber_Tree = tree;
    lumber->startPos = tree->jobPosition;
    Wake(lumber);
    lumber->Load_State();
    // The test follows the worker with its own small state: None until a walk is seen, then Out or
    // Home until that walk's checks are done.
    enum class Walk { None, Out, Home } walk = Walk::None;
    double arrivedAt = -1;  // the clock of the frame the walk home ended
    int outs = 0, homes = 0;
    for (int f = 0; f < 60 * 120 && homes < 3; ++f) {
        Frames(1);
        const bool arrived = lumber->agent->remainingDistance() <= 0;
        const double now = engine::Time::time();
        // A walk is noticed while there is a path with distance left. The task that is running
        // tells its direction: the home task means homeward, otherwise the worker is on its way
        // out.
        if (walk == Walk::None && lumber->agent->hasPath() && !arrived)
            walk = lumber->home.IsRunning() ? Walk::Home : Walk::Out;
        if (walk == Walk::Out) {
            // Compared in each frame of the walk, so a task that ends one frame early fails just
            // like one that ends one frame late.
            ASSERT_EQ(lumber->idle.IsRunning(), !arrived) << "frame " << f << ": the idle task ends on arrival";
            if (arrived) ++outs, walk = Walk::None;
        } else if (walk == Walk::Home) {
            // Only the first frame of arrival is noted, because the pause is counted from there.
            if (arrived && arrivedAt < 0) arrivedAt = now;
            // The next round may not begin in the frame of arrival, even if the pause were zero.
            // With a pause of half a second and an arrival at 10.0 s, it is due in the first frame
            // at or after 10.5 s.
            const bool pauseOver = arrivedAt >= 0 && now > arrivedAt &&
                                   now >= arrivedAt + PublicManager::minion_Delay.seconds;
            ASSERT_EQ(lumber->idle.IsRunning(), pauseOver) << "frame " << f << ": out again after the pause";
            ASSERT_EQ(lumber->home.IsRunning(), !pauseOver) << "frame " << f;
            // Clearing arrivedAt makes the next walk home measure its own pause.
            if (pauseOver) ++homes, walk = Walk::None, arrivedAt = -1;
        }
    }
    EXPECT_GE(outs, 3);
    EXPECT_EQ(homes, 3);
}

// ---- fisher ----

class FisherTest : public WorkerTest {
protected:
    // The fisher starts at its work place in the WORK state, so a test sees casts from the
    // beginning without waiting for a walk. Wake comes last, after the rod, hook and catch are
    // set.
    FisherTest() {
        GameObject* spot = GameObject::Create("Water");
        spot->transform()->SetPosition({0, 0, 10});
        water = spot->AddComponent<Fish_Water>();
        water->jobPosition = Marker("Job", {0, 0, 8}, spot->transform());
        fisher = MakeWorker<Fish>(kFisher, water->jobPosition->position(), AI_Script::State::WORK);
        fisher->fish_Water = water;
        fisher->startPos = water->jobPosition;
        Transform* me = fisher->transform();
        // The rod tip and the cast point are children of the fisher and so move with it. The line
        // runs from two units up and one ahead to one unit down and six ahead.
        fisher->hook_StartPosition = Marker("Rod Tip", me->position() + Vector3{0, 2, 1}, me);
        fisher->body = fisher->hook_StartPosition;
        fisher->hook_EndPosition = Marker("Cast", me->position() + Vector3{0, -1, 6}, me);
        // The hook rests at the rod tip with the catch as its child, so the catch travels with it.
        // Both start hidden.
        fisher->hook = Marker("Hook", fisher->hook_StartPosition->position(), me);
        fisher->fish_obj = Marker("Catch", fisher->hook->position(), fisher->hook);
        fisher->hook->gameObject->SetActive(false);
        fisher->fish_obj->gameObject->SetActive(false);
        Wake(fisher);
    }
    Fish_Water* water = nullptr;
    Fish* fisher = nullptr;
};

TEST_F(FisherTest, EveryCastShowsTheWholeBob) {
    std::vector<std::pair<float, float>> bobs;  // lowest and highest float height of each cast
    bool bobbing = false;
    // The float is measured from "Swipe" to "Pull", which leaves out the throw and the reeling in.
    fisher->animator->AddEventHandler("Swipe", [&] {
        bobbing = true;
        // The extremes start the wrong way round, so the first height measured replaces both.
        bobs.push_back({1e9f, -1e9f});
    });
    fisher->animator->AddEventHandler("Pull", [&] { bobbing = false; });
    fisher->Load_State();
    for (int f = 0; f < 60 * 80 && bobs.size() < 3; ++f) {
        Frames(1);
        if (!bobbing) continue;
        const float y = fisher->hook->localPosition().y;
        bobs.back() = {std::min(bobs.back().first, y), std::max(bobs.back().second, y)};
    }
    ASSERT_GE(bobs.size(), 3u);
    // The loop above stops as soon as the third cast begins its bob, so the last entry is not
    // complete and is left out. The others must span 0.3 from lowest to highest point.
    for (size_t i = 0; i + 1 < bobs.size(); ++i)
        EXPECT_NEAR(bobs[i].second - bobs[i].first, 0.3f, 0.02f) << "cast " << i + 1;
}

TEST_F(FisherTest, TheHookIsBackAtTheRodAndHiddenOneAndAHalfSecondsAfterThePull) {
    bool pulled = false;
    fisher->animator->AddEventHandler("Pull", [&] { pulled = true; });
    fisher->Load_State();
    // The pull comes 8.35 s into the clip, well within the 12 s allowed.
    for (int f = 0; f < 60 * 12 && !pulled; ++f) Frames(1);
    ASSERT_TRUE(pulled);
    EXPECT_TRUE(fisher->fish_obj->gameObject->activeSelf());
    // The two checks, 1.4 s and 1.55 s after the pull, close in on the moment the hook is put
    // away: still visible at the first, hidden by the second.
    Seconds(1.4f);
    EXPECT_TRUE(fisher->hook->gameObject->activeSelf()) << "still coming in";
    Seconds(0.15f);
    EXPECT_FALSE(fisher->hook->gameObject->activeSelf());
    EXPECT_FALSE(fisher->fish_obj->gameObject->activeSelf());
    // The parent is checked along with the position, since a hook left under another object would
    // not follow the fisher on its next walk.
    EXPECT_EQ(fisher->hook->parent(), fisher->transform());
    EXPECT_LT(engine::Vector3::Distance(fisher->hook->position(), fisher->hook_StartPosition->position()),
              1e-3f);
}

// ---- milker and farmer ----

TEST_F(WorkerTest, AMilkerLeavesForHomeInTheFrameItsClipEnds) {
    GameObject* cowObject = GameObject::Create("Cow");
    cowObject->transform()->SetPosition({8, 0, 0});
    auto* cow = cowObject->AddComponent<Milk_Cow>();
    cow->jobPosition = Marker("Job", {6, 0, 0}, cowObject->transform());
    auto* milker = MakeWorker<Milk>(kMilker, home->position());
    milker->milk_Cow = cow;
    milker->startPos = cow->jobPosition;
    Wake(milker);
    int ends = 0;
    // By the time this handler runs, the milker's own answer to the event has to be complete, so
    // the path and the home task are looked for inside it and not a frame later.
    milker->animator->AddEventHandler(Milk::kHomeEvent, [&] {
        ++ends;
        EXPECT_TRUE(milker->animator->GetBool(AI_Script::kMove));
        EXPECT_TRUE(milker->agent->hasPath()) << "walking home in the very frame";
        EXPECT_TRUE(milker->home.IsRunning());
    });
    milker->Load_State();
    // Two rounds are needed to show that the milker also goes back to work after the first walk
    // home.
    for (int f = 0; f < 60 * 40 && ends < 2; ++f) Frames(1);
    EXPECT_EQ(ends, 2);
}

TEST_F(WorkerTest, AFieldIsBareAfterEveryHarvestAndGrowsAtTheNextBout) {
    GameObject* fieldObject = GameObject::Create("Field");
    fieldObject->transform()->SetPosition({-8, 0, -2});
    auto* field = fieldObject->AddComponent<Farmer_Field>();
    field->jobPosition = Marker("Job", {-8, 0, 2}, fieldObject->transform());
    field->wheat = Marker("Wheat", {-8, 0, -2}, fieldObject->transform());
    // A height of 0 is a bare field, so the growth seen later must come from the sowing.
    field->wheat->SetLocalScale({1, 0, 1});
    auto* farmer = MakeWorker<Scarecrow>(kFarmer, home->position());
    farmer->farmer_Field = field;
    farmer->startPos = field->jobPosition;
    Wake(farmer);
    std::vector<int> halves;
    // The farmer's count is read after its own handling of the event: 1 means it has just sown,
    // and 0 means it has just reaped and the count has started over.
    farmer->animator->AddEventHandler("WheatEffect", [&] { halves.push_back(farmer->count); });
    farmer->Load_State();
    int harvests = 0;
    size_t seen = 0;
    for (int f = 0; f < 60 * 90 && harvests < 3; ++f) {
        Frames(1);
        if (halves.size() == seen) continue;
        // Marks the event as dealt with before time moves on. Both waits below are shorter than
        // the 1.5 s clip that fires the event once, so the next one is not passed over.
        seen = halves.size();
        if (halves.back() == 0) {  // just harvested: count went back to 0
            Seconds(0.45f);
            EXPECT_EQ(field->wheat->localScale().y, 0) << "bare after harvest " << harvests + 1;
            ++harvests;
        } else {
            Seconds(1.05f);
            EXPECT_NEAR(field->wheat->localScale().y, 1, 1e-4f) << "grown after the sowing";
        }
    }
    EXPECT_EQ(harvests, 3);
    ASSERT_GE(halves.size(), 6u);
    // Even entries are sowings and odd ones harvests, so the list must read 1, 0, 1, 0 and so on.
    for (size_t i = 0; i < halves.size(); ++i) EXPECT_EQ(halves[i], i % 2 ? 0 : 1) << "sow, reap, sow ...";
}

TEST_F(WorkerTest, TheScarecrowMovesOnlyBetweenTakeOffAndLanding) {
    GameObject* fieldObject = GameObject::Create("Field");
    auto* field = fieldObject->AddComponent<Farmer_Field>();
    // The field lies 20 units from home. At speed 6 the farmer covers at most 19.2 units in the
    // 3.2 s of this test, so it is still on its way at the end.
    field->jobPosition = Marker("Job", {20, 0, -8}, fieldObject->transform());
    auto* farmer = MakeWorker<Scarecrow>(kFarmer, home->position());
    farmer->farmer_Field = field;
    farmer->startPos = field->jobPosition;
    Wake(farmer);
    bool inAir = false;
    // The walk clip lasts 0.5 s and is in the air from 0.1 s to 0.4 s, so the flag is on for about
    // three fifths of the walk.
    farmer->animator->AddEventHandler("JumpStart", [&] { inAir = true; });
    farmer->animator->AddEventHandler("JumpEnd", [&] { inAir = false; });
    farmer->Load_State();
    // Lets the pause before setting out pass, so the walk is under way when counting starts.
    Seconds(1.2f);
    int groundedMoves = 0, airborneMoves = 0;
    for (int f = 0; f < 120; ++f) {
        const Vector3 before = farmer->transform()->position();
        // Taken before the tick, so a movement is judged by whether the farmer was in the air when
        // the frame began.
        const bool airborne = inAir;
        Frames(1);
        if (engine::Vector3::Distance(before, farmer->transform()->position()) > 1e-4f)
            ++(airborne ? airborneMoves : groundedMoves);
    }
    // Some 70 of the 120 frames should be airborne. The low limit only makes sure the farmer moved
    // at all, as standing still would also give no moves on the ground.
    EXPECT_GT(airborneMoves, 20);
    EXPECT_EQ(groundedMoves, 0);
}

}  // namespace
