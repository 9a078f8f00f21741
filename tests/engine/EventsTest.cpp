/*
 * Pins down what listeners, random numbers and touch or mouse input promise their callers. The
 * action tests change the listener list from inside a running call and check who is called then
 * and the next time. The random and input tests work on static state shared by the whole program,
 * so they seed or clear it before use. Input events are queued first and become visible at the
 * next BeginFrame, which the tests call once per simulated frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/Events.h"
#include "engine/Input.h"
#include "engine/Random.h"

using namespace engine;

TEST(ActionTest, AddRemoveAndRemoveAll) {
    Action<int> action;
    std::vector<int> got;
    ListenerId a = action.Add([&](int v) { got.push_back(v); });
    action.Add([&](int v) { got.push_back(v * 10); });
    action(1);
    EXPECT_TRUE(action.Remove(a));
    EXPECT_FALSE(action.Remove(a));
    action(2);
    action.RemoveAll();
    action(3);
    // The call with 1 reaches both listeners and gives 1 and 10, the call with 2 only the second
    // and gives 20, and the call with 3 nobody.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
}

TEST(ActionTest, ListenerRemovedDuringInvokeIsNotCalled) {
    Action<> action;
    int second = 0;
    // Declared before the first listener, which captures it by reference and so sees the id that
    // is assigned only after that listener was added.
    ListenerId b = 0;
    action.Add([&] { action.Remove(b); });
    b = action.Add([&] { ++second; });
    action();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(action.Count(), 1u);
}

// What a listener does to its own action while it is being invoked, and who is called then.
TEST(ActionTest, ChangesDuringAnInvokeTakeEffectAsPromised) {
    struct Case {
        const char* what;
        // Runs inside the first of three listeners, so the other two are still to be called when
        // it changes the action.
        std::function<void(Action<>&, std::vector<int>&, ListenerId second)> firstDoes;
        std::vector<int> calledFirstTime;
        std::vector<int> calledNextTime;
        size_t countAfter;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Action<>&, std::vector<int>&, ListenerId) {}, {1, 2, 3}, {1, 2, 3}, 3},
        {"removes the next one",
         [](Action<>& a, std::vector<int>&, ListenerId second) { a.Remove(second); },
         {1, 3},
         {1, 3},
         2},
        {"removes everyone", [](Action<>& a, std::vector<int>&, ListenerId) { a.RemoveAll(); }, {1}, {}, 0},
        {"adds one",
         [](Action<>& a, std::vector<int>& got, ListenerId) { a.Add([&got] { got.push_back(9); }); },
         {1, 2, 3},
         {1, 2, 3, 9},
         4},
        {"invokes itself once more",
         [](Action<>& a, std::vector<int>& got, ListenerId) {
             // The outer call has pushed one entry, so it invokes again; the nested call makes it
             // two and stops there. The nested round runs to its end (1, 2, 3) before the outer
             // one goes on with 2 and 3.
             if (got.size() == 1) a.Invoke();
         },
         {1, 1, 2, 3, 2, 3},
         {1, 2, 3},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Action<> action;
        std::vector<int> got;
        bool firstRound = true;
        ListenerId second = 0;
        action.Add([&] {
            got.push_back(1);
            // Only the first round makes the change; otherwise "adds one" would add another
            // listener in the second round and the count would be 5, not 4.
            if (firstRound) c.firstDoes(action, got, second);
        });
        second = action.Add([&] { got.push_back(2); });
        action.Add([&] { got.push_back(3); });
        action.Invoke();
        EXPECT_EQ(got, c.calledFirstTime);
        firstRound = false;
        got.clear();
        action.Invoke();
        EXPECT_EQ(got, c.calledNextTime);
        EXPECT_EQ(action.Count(), c.countAfter);
    }
}

TEST(ActionTest, AListenerThatRemovesItselfFinishesItsCall) {
    Action<int> action;
    std::vector<int> got;
    ListenerId self = 0;
    // The vector belongs to the closure itself. Were the closure destroyed as soon as Remove is
    // called, the insert below would read freed memory.
    self = action.Add([&, tail = std::vector<int>{7, 8}](int v) {
        action.Remove(self);
        got.push_back(v);
        got.insert(got.end(), tail.begin(), tail.end());  // its captures still alive
    });
    action(5);
    action(6);
    EXPECT_EQ(got, (std::vector<int>{5, 7, 8}));
    EXPECT_TRUE(action.Empty());
}

TEST(ActionTest, ACopySharesTheListenersOfThatMoment) {
    Action<> action;
    int calls = 0;
    ListenerId first = action.Add([&] { ++calls; });
    Action<> copy = action;
    action.Remove(first);
    copy();
    action();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy.Count(), 1u);
    // The copy still holds the listener with the first id, so a new one must get a different id or
    // Remove could not tell them apart.
    EXPECT_NE(copy.Add([] {}), first);
}

TEST(RandomTest, IntegerRangeIsMinInclusiveMaxExclusive) {
    Random::Seed(42);
    std::map<int, int> seen;
    // With 3000 draws over three values, the chance that one of 5, 6 and 7 never turns up is
    // practically nil.
    for (int i = 0; i < 3000; ++i) ++seen[Random::Range(5, 8)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 5);
    EXPECT_EQ(seen.rbegin()->first, 7);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::Seed(7);
    auto a = draw();
    Random::Seed(7);
    EXPECT_EQ(a, draw());
}

TEST(InputTest, TouchPhasesAcrossFrames) {
    Input::Clear();
    Input::FingerDown(0, {10, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FingerMove(0, {14, 13});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the way from the last position: 14 - 10 and 13 - 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{4, 3}));
    Input::FingerUp(0, {14, 13});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame, so that game code can see the end, and is dropped
    // by the next BeginFrame.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputTest, QuickTapBetweenFramesStillBeginsThenEnds) {
    Input::Clear();
    // The finger's id is 3, yet it is read below as touch 0: GetTouch takes a place in the list,
    // not an id.
    Input::FingerDown(3, {5, 5});
    Input::FingerUp(3, {5, 5});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Press and release arrive before the same BeginFrame but are shown in two successive frames, so
// code that polls once a frame misses neither.
TEST(InputTest, QuickClickBetweenFramesIsDownThenUp) {
    Input::Clear();
    Input::MouseButton(0, true);
    Input::MouseButton(0, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}
