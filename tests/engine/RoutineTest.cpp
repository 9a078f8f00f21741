#include <gtest/gtest.h>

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
    Routine Ticker(float every) {
        while (true) {
            co_await Wait(every);
            stamps.push_back(Time::time());
        }
    }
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
    c->self = c->StartCoroutine(c->Run());
    Frames(5);
    EXPECT_EQ(c->after, 1);
}
