/*
 * Checks how an Animator plays a controller, fires events, takes transitions and reports errors,
 * and how faulty controller JSON is refused. Most tests share one worker controller: SetController
 * starts its default state at once, then ticks advance the clip, feed setters and handlers, and
 * take transitions whose parameters were set in between. The setters and handlers write into the
 * fixture, where the tests read them. Steps of 1/64 s are exact in a float, so frames and calls
 * can be counted exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Idle loops; Walk while "Walk" holds, at "Speed"; "Wave" from any state plays once and goes
// back to Idle at its end.
const char* kWorker = R"({
  "parameters": [
    {"name": "Walk", "type": "bool"},
    {"name": "Speed", "type": "float", "default": 1},
    {"name": "Wave", "type": "trigger"}
  ],
  "clips": [
    {"name": "idle", "length": 1, "loop": true,
     "curves": [{"property": "height", "keys": [[0, 0], [0.5, 1], [1, 0]]}],
     "events": [{"time": 0, "name": "Breathe"}]},
    {"name": "walk", "length": 0.5, "loop": true, "events": [{"time": 0.25, "name": "Step"}]},
    {"name": "wave", "length": 1, "events": [{"time": 0.5, "name": "Hello"}, {"time": 1, "name": "Done"}]}
  ],
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Walk", "clip": "walk", "speedParameter": "Speed"},
    {"name": "Wave", "clip": "wave"}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]},
    {"from": "Wave", "to": "Idle", "exitTime": 1},
    {"from": "Any State", "to": "Wave", "conditions": [{"parameter": "Wave", "mode": "if"}]}
  ]
})";

class AnimatorTest : public EngineTest {
protected:
    // Setters go in before the controller, since SetController applies the curves at time 0 at
    // once; one bound afterwards would miss that call.
    AnimatorTest() {
        GameObject* object = GameObject::Create("Worker");
        animator = object->AddComponent<Animator>();
        animator->Bind("height", [this](float v) { height = v; });
        for (const char* name : {"Breathe", "Step", "Hello", "Done"})
            animator->AddEventHandler(name, [this, name] { heard.push_back(name); });
        animator->SetController(
            std::make_shared<const AnimatorController>(AnimatorController::FromJson(kWorker)));
    }
    // Whole seconds are whole numbers of 1/64 s steps, so times land exactly.
    void Run(float seconds) {
        // Cut down to whole frames: 0.25 s gives 16, while 0.1 s gives 6, or 0.09375 s.
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) engine.Tick(1.f / 64);
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), event));
    }

    Animator* animator;
    float height = -1;
    std::vector<std::string> heard;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateAndItsCurves) {
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(height, 0) << "curves are set when the state starts";
    Run(0.25f);
    EXPECT_FLOAT_EQ(height, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(height, 1);
    Run(0.75f);
    EXPECT_FLOAT_EQ(height, 0.5f) << "a looping clip starts over";
}

TEST_F(AnimatorTest, SettersBoundLaterAndFromASetterJoinOnTheNextApply) {
    std::vector<float> second, third;
    animator->Bind("height", [&](float v) { second.push_back(v); });
    bool bound = false;
    animator->Bind("height", [&](float) {
        if (bound) return;
        bound = true;
        animator->Bind("height", [&](float v) { third.push_back(v); });
    });
    // The height changes in each of the 16 frames, so a setter there from the start is called 16
    // times and the one bound during the first frame 15 times.
    Run(0.25f);
    EXPECT_FLOAT_EQ(height, 0.5f);
    EXPECT_EQ(second.size(), 16u) << "every frame, as the first setter";
    EXPECT_EQ(third.size(), 15u) << "the one bound inside a setter: from the next frame";
    EXPECT_FLOAT_EQ(third.back(), 0.5f);
}

TEST_F(AnimatorTest, FiresEachEventOncePerLoopCrossed) {
    Run(0.1f);
    EXPECT_EQ(Count("Breathe"), 1) << "an event at 0 fires on the first update";
    Run(2.f);
    EXPECT_EQ(Count("Breathe"), 3) << "and again at each loop's start";
    animator->SetBool("Walk", true);
    heard.clear();
    // The first of the 64 frames takes the transition and the walk begins at 0. The other 63 reach
    // 0.984 s, past the steps at 0.25 and 0.75 s.
    Run(1.f);  // two loops of the walk
    EXPECT_EQ(Count("Step"), 2);
    EXPECT_EQ(Count("Breathe"), 0);
}

TEST_F(AnimatorTest, BoolsAndFloatsDriveTransitions) {
    animator->SetBool("Walk", true);
    Run(1.f / 64);
    EXPECT_EQ(animator->currentState(), "Walk");
    animator->SetFloat("Speed", 2);
    // 16 frames at speed 2 move the clip on by 0.5 s, its whole length. Normalised time counts
    // loops and is not wrapped, so it reads 1 and not 0.
    Run(0.25f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1) << "the float parameter scales the state's speed";
    animator->SetBool("Walk", false);
    Run(1.f / 64);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
}

TEST_F(AnimatorTest, ATriggerIsConsumedAndAnExitTimeEndsTheClip) {
    Run(0.5f);
    animator->SetTrigger("Wave");
    Run(1.f / 64);
    EXPECT_EQ(animator->currentState(), "Wave");
    Run(1.f / 64);
    EXPECT_EQ(animator->currentState(), "Wave") << "the trigger was used up by the transition";
    // One frame of the wave has played. These 32 bring it to 33/64 s, past Hello at 0.5 s, and the
    // next 32 to 65/64 s, past Done and the exit at 1 s.
    Run(0.5f);
    EXPECT_EQ(Count("Hello"), 1);
    EXPECT_EQ(Count("Done"), 0);
    Run(0.5f);
    EXPECT_EQ(Count("Done"), 1) << "an event at the clip's end fires before the exit";
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesIt) {
    animator->Play("Wave");
    animator->SetTrigger("Wave");  // no transition from Wave tests it: it stays set
    Run(0.5f);
    EXPECT_EQ(animator->currentState(), "Wave");
    animator->ResetTrigger("Wave");
    // 38 frames after 32: the wave ends on its 64th, and in the Idle that follows a trigger still
    // set would start it again.
    Run(0.6f);
    EXPECT_EQ(animator->currentState(), "Idle");
    Run(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle") << "the trigger was reset";
}

TEST_F(AnimatorTest, UnknownNamesChangeNothingAndSayWhy) {
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    animator->SetBool("Speed", true);  // a float, not a bool
    animator->SetTrigger("Jump");
    animator->Play("Swim");
    // The sink writes to a local list, so it is taken off before the list goes out of scope.
    SetLogSink({});
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, AnEventWithoutAHandlerIsReportedOnce) {
    GameObject* object = GameObject::Create("Quiet");
    auto* quiet = object->AddComponent<Animator>();
    quiet->SetController(std::make_shared<const AnimatorController>(AnimatorController::FromJson(kWorker)));
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Breathe comes round at 0, 1, 2 and 3 s, yet one line names it. The fixture's worker ticks
    // along too, but it has a handler for each of the controller's events and adds nothing.
    Run(3.f);
    SetLogSink({});
    int breathe = 0;
    for (const auto& l : lines) breathe += l.find("\"Breathe\"") != std::string::npos;
    EXPECT_EQ(breathe, 1);
}

TEST_F(AnimatorTest, StopsWhileDisabledAndStartsOverWhenEnabled) {
    animator->SetBool("Walk", true);
    Run(0.25f);
    ASSERT_EQ(animator->currentState(), "Walk");
    animator->gameObject->SetActive(false);
    float stopped = animator->stateTime();
    Run(0.5f);
    EXPECT_FLOAT_EQ(animator->stateTime(), stopped);
    animator->gameObject->SetActive(true);
    // No tick has run since SetActive, so enabling by itself restarts the default state.
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->GetBool("Walk")) << "parameters start over too";
}

TEST_F(AnimatorTest, ARemovedHandlerHearsNothing) {
    int heardHere = 0;
    // The fixture already listens to this name. The id removes this one handler and leaves the
    // other, whose count goes on to 3.
    ListenerId id = animator->AddEventHandler("Breathe", [&] { ++heardHere; });
    Run(0.1f);
    animator->RemoveEventHandler(id);
    Run(2.f);
    EXPECT_EQ(heardHere, 1);
    EXPECT_EQ(Count("Breathe"), 3);
}

TEST(AnimationCurve, IsLinearBetweenKeysAndFlatOutside) {
    // Halfway from 1 to 3 gives 10 + 0.5 * 20 = 20. Two keys share time 3, a jump from 30 to 50,
    // and past the end the last of them holds.
    AnimationCurve curve{"x", {{1, 10}, {3, 30}, {3, 50}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(4), 50);
}

struct BadController {
    std::string name;
    std::string json;
    std::string mentions;
};

class AnimatorControllerJson : public testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerJson, IsRefusedNamingTheFault) {
    try {
        AnimatorController::FromJson(GetParam().json);
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().mentions), std::string::npos) << error.what();
    }
}

// Valid on its own, so in a document built by With the fault lies in the states or in what follows
// them.
const char* kClip = R"({"name": "c", "length": 1})";

// Wraps a states array in a document with a bool On, a float F and the clip c. rest is pasted
// right behind the array, so it has to bring its own leading comma.
std::string With(const std::string& states, const std::string& rest = "") {
    return std::string(
               R"({"parameters": [{"name": "On", "type": "bool"}, {"name": "F", "type": "float"}], "clips": [)") +
           kClip + "], \"states\": " + states + rest + "}";
}

// badType and noLength have no states either, so the messages expected for them also fix an order:
// parameters and clips are checked before missing states are reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerJson,
    testing::Values(
        BadController{"notJson", "{", "not a JSON object"}, BadController{"noStates", With("[]"), "no state"},
        BadController{"noClip", With(R"([{"name": "S", "clip": "x"}])"), "no clip \"x\""},
        BadController{"badType", R"({"parameters": [{"name": "P", "type": "int"}]})", "parameters[0].type"},
        BadController{"noLength", R"({"clips": [{"name": "c"}]})", "clips[0]: no \"length\""},
        BadController{
            "badKeys",
            R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "a", "keys": [[1]]}]}]})",
            "keys[0]"},
        BadController{"unknownTarget",
                      With(R"([{"name": "S", "clip": "c"}])",
                           R"(, "transitions": [{"from": "S", "to": "T", "exitTime": 1}])"),
                      "no state \"T\""},
        BadController{
            "bareTransition",
            With(R"([{"name": "S", "clip": "c"}])", R"(, "transitions": [{"from": "S", "to": "S"}])"),
            "needs a condition or an exit time"},
        BadController{
            "modeOnWrongType",
            With(
                R"([{"name": "S", "clip": "c"}])",
                R"(, "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "F", "mode": "if"}]}])"),
            "does not go with the float \"F\""},
        BadController{"badDefault", With(R"([{"name": "S", "clip": "c"}])", R"(, "defaultState": "Q")"),
                      "defaultState"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

// A clip that holds a property still gives its setters the value once: they are called again
// only when the value changes, a setter is bound anew or the controller starts over.
class AnimatorHeldCurve : public EngineTest {};

TEST_F(AnimatorHeldCurve, SetsAValueOnlyWhenItChanges) {
    const char* kHold = R"({
      "parameters": [],
      "clips": [{"name": "stand", "length": 1, "loop": true, "curves": [
        {"property": "leg", "keys": [[0, 5]]},
        {"property": "arm", "keys": [[0, 0], [0.5, 4], [1, 0]]}]}],
      "states": [{"name": "Stand", "clip": "stand"}],
      "defaultState": "Stand",
      "transitions": []
    })";
    Animator* animator = GameObject::Create("Stander")->AddComponent<Animator>();
    std::vector<float> leg, arm, lateLeg;
    animator->Bind("leg", [&](float v) { leg.push_back(v); });
    animator->Bind("arm", [&](float v) { arm.push_back(v); });
    const auto controller = std::make_shared<const AnimatorController>(AnimatorController::FromJson(kHold));
    animator->SetController(controller);
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.f / 64);
    };
    // The arm rises by 0.125 a frame, so it is set in all 16, and once more by SetController: 17.
    // The leg's single key makes a flat curve, which has nothing new to give after the start.
    run(16);
    EXPECT_EQ(leg, std::vector<float>{5}) << "held: set when the state starts, then left alone";
    EXPECT_EQ(arm.size(), 17u) << "moving: set every frame";
    // Binding gives the held value to both setters of leg on the next tick, the old one included,
    // hence its second call.
    animator->Bind("leg", [&](float v) { lateLeg.push_back(v); });
    run(1);
    EXPECT_EQ(lateLeg, std::vector<float>{5}) << "a setter bound later is given the held value";
    EXPECT_EQ(leg.size(), 2u);
    // The same controller again still starts over, and the leg is set before any tick runs.
    animator->SetController(controller);
    EXPECT_EQ(leg.size(), 3u) << "starting over sets it afresh";
    run(16);
    EXPECT_EQ(leg.size(), 3u);
}
