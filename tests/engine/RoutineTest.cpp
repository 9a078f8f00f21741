/*
 * Tests the engine's coroutines: when each kind of wait ends, in what order routines resume, and
 * how stopping, deactivating or awaiting another routine affects them. A component's member
 * function makes the routine, StartCoroutine runs it up to its first wait, and later frames carry
 * it on. Routines leave their trace in vectors or counters, which the tests read after running
 * some frames. The table tests build an engine of their own for each case, so that clock and frame
 * count start afresh.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

using namespace engine;

namespace {
struct Recorder : Component {
    std::vector<double> stamps;
    RoutineHandle handle;

    Routine WaitThenStamp(float seconds) {
        co_await Wait(seconds);
        stamps.push_back(Time::time());
    }
    // Never ends by itself; it runs until its handle is stopped or its object becomes inactive.
    Routine Ticker(float every) {
        while (true) {
            co_await Wait(every);
            stamps.push_back(Time::time());
        }
    }
    // The reference is kept in the coroutine and used again after a frame, so the caller's counter
    // must live until the routine has ended or been stopped.
    Routine Child(int& steps) {
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
    Routine Parent(int& steps) {
        co_await Child(steps);
        stamps.push_back(Time::time());
    }
};
}  // namespace

using RoutineTest = EngineTest;

TEST_F(RoutineTest, WaitEndsOnFirstFrameAtOrPastItsEnd) {
    struct Case {
        float wait;
        float step;
        int frameExpected;  // the frame number on which the routine resumes
    };
    // Started at clock 0 during set-up; frame k runs at clock k * step.
    for (Case c : {Case{0.5f, 0.1f, 5}, Case{0.45f, 0.1f, 5}, Case{0.f, 0.1f, 1}, Case{1.f, 0.25f, 4}}) {
        Engine local(EngineOptions{TempDir(), 1});
        auto* r = GameObject::Create("r")->AddComponent<Recorder>();
        r->StartCoroutine(r->WaitThenStamp(c.wait));
        int frame = 0;
        // Counts frames until the stamp appears. A wait of 0.45 with steps of 0.1 is not over at
        // 0.4 and ends on frame 5, and a wait of 0 still takes one frame. The limit of 100 keeps a
        // wait that never ends from hanging the test.
        while (r->stamps.empty() && frame < 100) {
            local.Tick(c.step);
            ++frame;
        }
        EXPECT_EQ(frame, c.frameExpected) << "wait " << c.wait << " step " << c.step;
        EXPECT_GE(r->stamps.at(0) + 1e-6, c.wait);
    }
}

TEST_F(RoutineTest, RunsToFirstAwaitAtOnce) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    int steps = 0;
    r->StartCoroutine(r->Child(steps));
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, StoppedThroughHandleRunsNoFurtherStep) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    RoutineHandle h = r->StartCoroutine(r->Ticker(0.1f));
    Frames(13, 0.05f);  // clock 0.65: steps at 0.1 .. 0.6
    ASSERT_EQ(r->stamps.size(), 6u);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    Frames(20, 0.05f);
    EXPECT_EQ(r->stamps.size(), 6u);
    h.Stop();  // stopping twice is harmless
}

TEST_F(RoutineTest, DeactivatingObjectStopsItsRoutines) {
    GameObject* parent = GameObject::Create("parent");
    auto* r = GameObject::Create("child", parent->transform())->AddComponent<Recorder>();
    RoutineHandle h = r->StartCoroutine(r->Ticker(0.1f));
    Frames(3, 0.1f);
    ASSERT_EQ(r->stamps.size(), 3u);
    parent->SetActive(false);  // the child's object becomes inactive with it
    EXPECT_FALSE(h.IsRunning());
    parent->SetActive(true);
    Frames(5, 0.1f);
    EXPECT_EQ(r->stamps.size(), 3u);
}

TEST_F(RoutineTest, StartOnInactiveObjectDoesNothing) {
    GameObject* o = GameObject::Create("off");
    auto* r = o->AddComponent<Recorder>();
    o->SetActive(false);
    RoutineHandle h = r->StartCoroutine(r->WaitThenStamp(0));
    EXPECT_FALSE(h.IsRunning());
    Frames(3);
    EXPECT_TRUE(r->stamps.empty());
}

TEST_F(RoutineTest, AwaitedChildResumesParentWhenDone) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    int steps = 0;
    RoutineHandle h = r->StartCoroutine(r->Parent(steps));
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(r->stamps.size(), 1u);  // the parent went on in the same frame its child ended
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingParentAlsoEndsChild) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    int steps = 0;
    RoutineHandle h = r->StartCoroutine(r->Parent(steps));
    // The child has taken its first step and waits for the next frame. Stopping the parent must
    // end it too, or steps would reach 2 on the first frame.
    h.Stop();
    Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(r->stamps.empty());
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
    struct C : Component {
        bool flag = false;
        std::vector<std::string> log;
        Routine Gate() {
            co_await WaitUntil{[this] { return flag; }};
            log.push_back("gate");
            co_await EndOfFrame{};
            log.push_back("end");
        }
        void LateUpdate() override {
            if (flag) log.push_back("late");
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<C>();
    c->StartCoroutine(c->Gate());
    Frames(3);
    EXPECT_TRUE(c->log.empty());
    c->flag = true;
    // One frame gives the whole order: the predicate is checked and the routine goes on,
    // LateUpdate follows, and the wait for the frame's end is over after that, still on the same
    // frame.
    Frames(1);
    EXPECT_EQ(c->log, (std::vector<std::string>{"gate", "late", "end"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsStep) {
    struct C : Component {
        RoutineHandle self;
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            self.Stop();
            ++after;  // the current step still completes
            co_await NextFrame{};
            ++after;
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<C>();
    // The handle is stored only after StartCoroutine returns. Run reads it a frame later, so its
    // first wait must come before self.Stop().
    c->self = c->StartCoroutine(c->Run());
    Frames(5);
    EXPECT_EQ(c->after, 1);
}

// ---- which routines resume on a frame, and in what order ----

namespace {
// Routines that walk through a plan of waits and actions, logging (frame, id) at the end.
struct Planner : Component {
    enum class Do { Wait, NextFrame, EndOfFrame, UntilFlag, RaiseFlag, StopOther };
    struct Step {
        Do what;
        float seconds = 0;  // Wait
        int other = 0;      // StopOther
    };
    using Entry = std::pair<unsigned long long, int>;
    std::vector<Entry> log;
    // Indexed by routine id. A handle is added after its routine has run to its first wait, so a
    // StopOther step needs a wait before it; otherwise at() could throw.
    std::vector<RoutineHandle> handles;
    bool flag = false;

    // The plan is taken by value, so the coroutine holds its own copy. The loop keeps a reference
    // into it across waits, when the caller's vector may be gone. The entry is logged only once
    // the whole plan is done, so a stopped routine leaves none.
    Routine Run(int id, std::vector<Step> plan) {
        for (const Step& step : plan) {
            switch (step.what) {
                case Do::Wait: co_await engine::Wait(step.seconds); break;
                case Do::NextFrame: co_await engine::NextFrame{}; break;
                case Do::EndOfFrame: co_await engine::EndOfFrame{}; break;
                case Do::UntilFlag: co_await engine::WaitUntil{[this] { return flag; }}; break;
                case Do::RaiseFlag: flag = true; break;
                case Do::StopOther: handles.at(static_cast<size_t>(step.other)).Stop(); break;
            }
        }
        log.emplace_back(Time::frameCount(), id);
    }
};
using Do = Planner::Do;
using Plan = std::vector<Planner::Step>;
constexpr float kNever = std::numeric_limits<float>::infinity();
}  // namespace

TEST_F(RoutineTest, RoutinesDueOnOneFrameResumeInStartOrder) {
    struct Case {
        const char* name;
        std::vector<Plan> plans;  // started in this order, ids 0, 1, ...
        // Pairs of frame and id in the order logged. Waits of 0.5, 0.4 and 0.45 all end on frame
        // 4, at clock 4 / 8 = 0.5, and are listed by start order, not by end time. In the
        // predicate case routine 0 is asked before routine 1 raises the flag on frame 2, so it
        // goes on at frame 3, while routine 2 is asked later and goes on at once.
        std::vector<Planner::Entry> expected;
    };
    const Planner::Step next{Do::NextFrame};
    const Planner::Step end{Do::EndOfFrame};
    auto wait = [](float s) { return Planner::Step{Do::Wait, s}; };
    // Frames are 1/8 s apart: frame k runs at clock k / 8.
    const std::vector<Case> cases = {
        {"timers ending in another order than started",
         {{wait(0.5f)}, {wait(0.4f)}, {wait(0.45f)}},
         {{4, 0}, {4, 1}, {4, 2}}},
        {"timers among routines that ask every frame",
         {{next, next, next, next}, {wait(0.4f)}, {next, next, next, next}, {wait(0.45f)}},
         {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
        {"every-frame waits, one filed at a frame's end after a later one filed in the step",
         {{end, next, next, next}, {next, next, next, next}},
         {{4, 0}, {4, 1}}},
        {"the frame's end, one filed from the step and one from the last frame's end",
         {{wait(0.5f), end}, {end, end, end, end}},
         {{4, 0}, {4, 1}}},
        {"a predicate sees what the routines before it did this frame",
         {{{Do::UntilFlag}}, {wait(0.25f), {Do::RaiseFlag}}, {{Do::UntilFlag}}},
         {{2, 1}, {2, 2}, {3, 0}}},
        {"a routine stopped by an earlier one due on the same frame",
         {{wait(0.25f), {Do::StopOther, 0, 1}}, {wait(0.25f)}, {wait(0.25f)}},
         {{2, 0}, {2, 2}}},
        {"waits that never end hold up no other",
         {{wait(std::numeric_limits<float>::quiet_NaN())}, {wait(0.4f)}, {wait(kNever)}, {wait(0.25f)},
          {wait(-1.f)}},
         {{1, 4}, {2, 3}, {4, 1}}},
    };
    for (const Case& c : cases) {
        Engine local(EngineOptions{TempDir(), 1});
        auto* p = GameObject::Create("p")->AddComponent<Planner>();
        for (size_t id = 0; id < c.plans.size(); ++id)
            p->handles.push_back(p->StartCoroutine(p->Run(static_cast<int>(id), c.plans[id])));
        // Steps of 1/8 add up without rounding, and 12 frames go well past the last expected one,
        // so an extra or late entry would show.
        for (int frame = 0; frame < 12; ++frame) local.Tick(0.125f);
        EXPECT_EQ(p->log, c.expected) << c.name;
    }
}

TEST_F(RoutineTest, RoutineStartedMidFrameFirstResumesByItsPhase) {
    enum class Phase { SetUp, Update, RoutineStep, EndOfFrame };
    struct Starter : Component {
        Phase phase = Phase::SetUp;
        Plan plan;
        std::vector<Planner::Entry>* log = nullptr;
        Planner* planner = nullptr;
        void StartPlan() { planner->StartCoroutine(planner->Run(9, plan)); }
        void Update() override {
            if (phase == Phase::Update && Time::frameCount() == 2) StartPlan();
        }
        Routine AtFrameTwo() {
            while (Time::frameCount() < 2) co_await engine::NextFrame{};
            if (phase == Phase::EndOfFrame) co_await engine::EndOfFrame{};
            StartPlan();
        }
    };
    struct Case {
        Phase phase;
        Planner::Step wait;
        // Set-up comes before frame 1. Started during frame 2, a next-frame or zero wait ends on
        // frame 3 whatever the phase. A wait for the frame's end still ends on frame 2, unless it
        // was begun at that very end, when it takes until frame 3.
        unsigned long long frameExpected;
    };
    const Planner::Step next{Do::NextFrame}, end{Do::EndOfFrame}, none{Do::Wait, 0.f};
    const std::vector<Case> cases = {
        {Phase::SetUp, next, 1},         {Phase::SetUp, none, 1},         {Phase::SetUp, end, 1},
        {Phase::Update, next, 3},        {Phase::Update, none, 3},        {Phase::Update, end, 2},
        {Phase::RoutineStep, next, 3},   {Phase::RoutineStep, none, 3},   {Phase::RoutineStep, end, 2},
        {Phase::EndOfFrame, next, 3},    {Phase::EndOfFrame, none, 3},    {Phase::EndOfFrame, end, 3},
    };
    for (const Case& c : cases) {
        Engine local(EngineOptions{TempDir(), 1});
        GameObject* o = GameObject::Create("o");
        auto* planner = o->AddComponent<Planner>();
        auto* starter = o->AddComponent<Starter>();
        starter->phase = c.phase;
        starter->plan = {c.wait};
        starter->planner = planner;
        if (c.phase == Phase::SetUp)
            starter->StartPlan();
        else if (c.phase != Phase::Update)
            starter->StartCoroutine(starter->AtFrameTwo());
        for (int frame = 0; frame < 6; ++frame) local.Tick(kStep);
        ASSERT_EQ(planner->log.size(), 1u) << static_cast<int>(c.phase);
        EXPECT_EQ(planner->log[0].first, c.frameExpected)
            << "phase " << static_cast<int>(c.phase) << " wait " << static_cast<int>(c.wait.what);
    }
}

TEST_F(RoutineTest, RoutinesStoppedWhileWaitingNeverResumeAndTheRestGoOn) {
    // Many started and stopped while they wait (long and short, timed and every frame), with
    // others left running between them: the stopped ones are dropped from the queues over time.
    auto* p = GameObject::Create("p")->AddComponent<Planner>();
    const Plan longWait{{Do::Wait, 1000.f}}, shortWait{{Do::Wait, 0.1f}}, everyFrame{{Do::UntilFlag}};
    std::vector<int> kept;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 30; ++i) {
            int id = static_cast<int>(p->handles.size());
            // In each round the routines with i = 9, 19 and 29 are kept, and they hold one plan of
            // each kind: 9 % 3 = 0 is long, 19 % 3 = 1 is short, and 29 % 3 = 2 waits for the
            // flag, which is never raised.
            const Plan& plan = i % 3 == 0 ? longWait : (i % 3 == 1 ? shortWait : everyFrame);
            p->handles.push_back(p->StartCoroutine(p->Run(id, plan)));
            if (i % 10 == 9)
                kept.push_back(id);
            else
                p->handles.back().Stop();
        }
        Frames(3);
    }
    Frames(10);
    std::vector<int> resumed;
    for (const auto& [frame, id] : p->log) resumed.push_back(id);
    std::vector<int> keptShort;  // the kept ones with a short wait; the long and flag ones wait on
    // A round uses 30 ids, so id % 30 gives back i: id 49 becomes 19, and 19 % 3 = 1 marks a short
    // wait.
    for (int id : kept)
        if (id % 30 % 3 == 1) keptShort.push_back(id);
    EXPECT_EQ(resumed, keptShort);
    // 20 rounds keep 60 routines, of which 20 end. The 40 others must still be counted as active,
    // and the 540 stopped ones must not.
    EXPECT_EQ(engine::RoutineScheduler::Current()->ActiveCount(), kept.size() - keptShort.size());
}
