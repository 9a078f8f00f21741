// An animator's events and transitions land on their frame: an event once per loop on the
// first update that reaches its time, a transition on the update its parameter changes or its
// exit time is reached, however long the state has waited before.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

// 1/64 s steps: every time below is a whole number of them, so the frames are exact.
constexpr float kDt = 1.f / 64;
constexpr int kFrames = 400;

struct Heard {
    int frame;
    std::string event;
    bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << h.event << "@" << h.frame;
}

class AnimatorTimeline : public EngineTest {
protected:
    Animator* Make(const AnimatorController& controller, const std::vector<std::string>& events) {
        animator = GameObject::Create("Timeline")->AddComponent<Animator>();
        for (const auto& name : events)
            animator->AddEventHandler(name, [this, name] { heard.push_back({frame, name}); });
        animator->SetController(std::make_shared<const AnimatorController>(controller));
        return animator;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            engine.Tick(kDt);
        }
    }

    Animator* animator = nullptr;
    int frame = 0;
    std::vector<Heard> heard;
};

// ---- events ----

struct EventCase {
    std::string name;
    float length;
    bool loop;
    float speed;
    std::vector<std::tuple<float, std::string>> events;  // in the clip's order
};

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

class AnimatorEventFrames : public AnimatorTimeline, public testing::WithParamInterface<EventCase> {};

// What the rule gives: loop k's event at t fires on the first frame whose time reaches
// k x length + t (an event at 0 on the state's first frame); in one frame, loop by loop in the
// clip's order.
std::vector<Heard> Expected(const EventCase& c) {
    struct At {
        int frame, loop, index;
        std::string name;
    };
    std::vector<At> all;
    const float perFrame = kDt * c.speed;
    const int loops = c.loop ? static_cast<int>(kFrames * perFrame / c.length) + 1 : 1;
    for (int k = 0; k < loops; ++k)
        for (int i = 0; i < static_cast<int>(c.events.size()); ++i) {
            auto [t, name] = c.events[static_cast<size_t>(i)];
            if (t > c.length) continue;  // past the end: never reached in a loop, held after the end
            int at = std::max(1, static_cast<int>(std::ceil((k * c.length + t) / perFrame)));
            if (at <= kFrames) all.push_back({at, k, i, name});
        }
    std::sort(all.begin(), all.end(), [](const At& a, const At& b) {
        return std::tie(a.frame, a.loop, a.index) < std::tie(b.frame, b.loop, b.index);
    });
    std::vector<Heard> heard;
    for (const auto& a : all) heard.push_back({a.frame, a.name});
    return heard;
}

TEST_P(AnimatorEventFrames, FireOnceEachOnTheFrameThatReachesThem) {
    const EventCase& c = GetParam();
    AnimatorController controller;
    AnimationClip clip{"clip", c.length, c.loop, {}, {}};
    std::vector<std::string> names;
    for (auto [t, name] : c.events) {
        clip.events.push_back({t, name, 0});
        names.push_back(name);
    }
    controller.clips.push_back(clip);
    controller.states.push_back({"State", "clip", c.speed, ""});
    Make(controller, names);
    Run(kFrames);
    const auto expected = Expected(c);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(heard, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, AnimatorEventFrames,
    testing::Values(
        EventCase{"stepsOfAWalk", 0.5f, true, 1, {{0.125f, "Left"}, {0.375f, "Right"}}},
        EventCase{"atTheStartAndTheEnd", 1, true, 1, {{0, "Start"}, {1, "End"}}},
        EventCase{"sharedTimesInTheClipsOrder",
                  0.25f,
                  true,
                  1,
                  {{0.25f, "Late"}, {0.0625f, "Early"}, {0.0625f, "Twin"}}},
        EventCase{"fasterThanAFrameALoop", 1.f / 128, true, 1, {{0, "Tick"}}},
        EventCase{"halfSpeed", 0.75f, true, 0.5f, {{0.5f, "Mid"}, {0.25f, "Quarter"}}},
        EventCase{"doubleSpeed", 2, true, 2, {{1.5f, "Late"}, {0.5f, "Early"}}},
        EventCase{"onceThenHeld", 1, false, 1, {{0, "Begin"}, {0.5f, "Mid"}, {1, "End"}, {1.5f, "Never"}}},
        EventCase{"heldLongAfter", 0.25f, false, 1, {{0.25f, "End"}}}),
    [](const auto& info) { return info.param.name; });

// Walk loops with a step every half loop; a step's handler may start another state or take the
// object down, and a handler may join late or leave.
const char* kSteps = R"({
  "parameters": [{"name": "Rate", "type": "float", "default": 1}],
  "clips": [
    {"name": "walk", "length": 0.5, "loop": true,
     "events": [{"time": 0.125, "name": "Step"}, {"time": 0.375, "name": "Step"}]},
    {"name": "fall", "length": 1, "events": [{"time": 0, "name": "Fall"}, {"time": 0.25, "name": "Land"}]}
  ],
  "states": [{"name": "Walk", "clip": "walk", "speedParameter": "Rate"}, {"name": "Fall", "clip": "fall"}],
  "defaultState": "Walk"
})";

TEST_F(AnimatorTimeline, AStepMovedOnByItsHandlerStopsThereAndTheNextStateStartsAtOnce) {
    Make(AnimatorController::FromJson(kSteps), {"Fall", "Land"});
    int steps = 0;
    animator->AddEventHandler("Step", [&] {
        heard.push_back({frame, "Step"});
        if (++steps == 3) animator->Play("Fall");
    });
    Run(kFrames);
    // Steps at 0.125, 0.375, 0.625 s (frames 8, 24, 40); the fall starts in frame 40 and its
    // first update (frame 41) fires its event at 0; it lands on the update that reaches 0.25 s.
    EXPECT_EQ(heard,
              (std::vector<Heard>{{8, "Step"}, {24, "Step"}, {40, "Step"}, {41, "Fall"}, {41 + 15, "Land"}}));
}

TEST_F(AnimatorTimeline, AHandlerAddedLateHearsTheNextStepAndARemovedOneNoMore) {
    Make(AnimatorController::FromJson(kSteps), {});
    Run(10);  // past the first step, which nobody heard
    ListenerId id = animator->AddEventHandler("Step", [&] { heard.push_back({frame, "Step"}); });
    Run(30);
    animator->RemoveEventHandler(id);
    Run(30);
    EXPECT_EQ(heard, (std::vector<Heard>{{24, "Step"}, {40, "Step"}}));
}

TEST_F(AnimatorTimeline, AChangedSpeedMovesTheNextStepToItsFrame) {
    Make(AnimatorController::FromJson(kSteps), {"Step"});
    Run(12);  // 0.1875 s: one step heard, the next at 0.375
    animator->SetFloat("Rate", 0.5f);
    Run(40);  // 0.1875 s more of the clip take 24 frames: frame 36
    animator->SetFloat("Rate", 4);
    Run(8);  // the clip's second loop began at frame 52; at 4x its steps come 2 and 6 frames on
    EXPECT_EQ(heard, (std::vector<Heard>{{8, "Step"}, {36, "Step"}, {54, "Step"}, {58, "Step"}}));
}

// ---- transitions ----

// Idle loops (1 s). Walk while "Walk" holds; Rest when "Tired" is above 0.5 once Idle has played
// twice; Wave from any state on its trigger, back to Idle at its end.
const char* kMoods = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Tired", "type": "float"},
                 {"name": "Wave", "type": "trigger"}],
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "once", "length": 1}],
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "idle"},
             {"name": "Rest", "clip": "idle"}, {"name": "Wave", "clip": "once"}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Rest", "exitTime": 2, "conditions": [{"parameter": "Tired", "mode": "greater", "threshold": 0.5}]},
    {"from": "Wave", "to": "Idle", "exitTime": 1},
    {"from": "Any State", "to": "Wave", "conditions": [{"parameter": "Wave", "mode": "if"}]}
  ]
})";

struct Change {
    int frame;  // set before that frame's update
    std::string parameter;
    float value;
};

struct TransitionCase {
    std::string name;
    std::vector<Change> changes;
    std::vector<std::tuple<int, std::string>> entered;  // the frame whose update enters the state
};

void PrintTo(const TransitionCase& c, std::ostream* out) {
    *out << c.name;
}

class AnimatorTransitionFrames : public AnimatorTimeline,
                                 public testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitionFrames, AreTakenOnTheFrameTheyHold) {
    Make(AnimatorController::FromJson(kMoods), {});
    std::vector<std::tuple<int, std::string>> entered;
    std::string last = animator->currentState();
    for (int f = 1; f <= kFrames; ++f) {
        for (const Change& c : GetParam().changes) {
            if (c.frame != f) continue;
            if (c.parameter == "Walk") animator->SetBool("Walk", c.value != 0);
            if (c.parameter == "Tired") animator->SetFloat("Tired", c.value);
            if (c.parameter == "Wave") animator->SetTrigger("Wave");
        }
        // Game code sets the bool every frame to what it already is; that alone changes nothing.
        animator->SetBool("Walk", animator->GetBool("Walk"));
        Run(1);
        if (animator->currentState() != last) entered.emplace_back(f, last = animator->currentState());
    }
    EXPECT_EQ(entered, GetParam().entered);
}

// Idle's normalised time reaches 2 on frame 128; Wave's end (1 s) 64 frames after it starts.
INSTANTIATE_TEST_SUITE_P(
    Moods, AnimatorTransitionFrames,
    testing::Values(
        TransitionCase{"walkAfterAWait", {{90, "Walk", 1}, {200, "Walk", 0}}, {{90, "Walk"}, {200, "Idle"}}},
        TransitionCase{"tiredEarlyRestsAtTheExitTime", {{5, "Tired", 1}}, {{128, "Rest"}}},
        TransitionCase{"tiredLateRestsAtOnce", {{200, "Tired", 1}}, {{200, "Rest"}}},
        TransitionCase{"restedAgainBeforeTheExit",
                       {{5, "Tired", 1}, {100, "Tired", 0.2f}, {140, "Tired", 0.9f}},
                       {{140, "Rest"}}},
        TransitionCase{"tiredAfterWalkingStartsIdleOver",
                       {{5, "Tired", 1}, {60, "Walk", 1}, {70, "Walk", 0}},
                       {{60, "Walk"}, {70, "Idle"}, {70 + 128, "Rest"}}},
        TransitionCase{"aWaveAndBack", {{50, "Wave", 1}}, {{50, "Wave"}, {50 + 64, "Idle"}}},
        TransitionCase{"aWaveWhileResting",
                       {{200, "Tired", 1}, {300, "Wave", 1}},
                       {{200, "Rest"}, {300, "Wave"}, {364, "Idle"}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
