#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"

namespace engine {
namespace {

// A float the tweens animate; counts setter calls to show when a tween touched it.
struct Property {
    float value = 0;
    int sets = 0;

    std::shared_ptr<Tweener> To(float end, float duration) {
        return Tween::To([this] { return value; },
                         [this](float v) {
                             value = v;
                             ++sets;
                         },
                         end, duration);
    }
    std::shared_ptr<Tweener> LinearTo(float end, float duration) {
        return To(end, duration)->SetEase(Ease::Linear);
    }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        tweens.KillAll();
        tweens.Update(0);
        SetLogSink({});
    }
    // Advances the clock by seconds in equal frames of step.
    void Run(float seconds, float step = 0.05f) {
        for (long i = 0, frames = std::lround(seconds / step); i < frames; ++i) tweens.Update(step);
    }

    TweenManager& tweens = TweenManager::Main();
    std::vector<std::string> warnings;
};

TEST_F(TweenTest, ChainedTweensOnOnePropertyBounceFromEachOthersEnd) {
    Property scale{1};
    auto bounce = Sequence::Create();
    bounce->Append(scale.LinearTo(0.8f, 0.25f));
    bounce->Append(scale.LinearTo(1.2f, 0.15f));
    bounce->Append(scale.LinearTo(1.0f, 0.1f));
    EXPECT_FLOAT_EQ(bounce->Duration(), 0.5f);

    struct Check {
        int frame;  // of 0.05 s
        float value;
    };
    // Mid-stage values show each stage starts from where the previous one ended.
    const Check checks[] = {{1, 0.96f}, {5, 0.8f}, {6, 0.8f + 0.4f / 3}, {8, 1.2f}, {9, 1.1f}, {10, 1.0f}};
    int frame = 0;
    for (const Check& check : checks) {
        for (; frame < check.frame; ++frame) tweens.Update(0.05f);
        EXPECT_NEAR(scale.value, check.value, 1e-5f) << "frame " << check.frame;
    }
    EXPECT_FALSE(bounce->IsActive());  // autokilled on completion
}

TEST_F(TweenTest, LeftoverTimeCarriesIntoTheNextItemInTheSameFrame) {
    Property scale{1};
    auto bounce = Sequence::Create();
    bounce->Append(scale.LinearTo(0.8f, 0.25f));
    bounce->Append(scale.LinearTo(1.2f, 0.15f));

    tweens.Update(0.3f);
    EXPECT_NEAR(scale.value, 0.8f + 0.4f / 3, 1e-5f);
    tweens.Update(0.1f);
    EXPECT_FLOAT_EQ(scale.value, 1.2f);
    EXPECT_TRUE(bounce->IsComplete());
}

TEST_F(TweenTest, ReachesTheExactEndOnTheFrameThatReachesItsDuration) {
    struct Case {
        float duration, step;
        int frames;
    };
    const Case cases[] = {{0.25f, 0.0625f, 4}, {0.25f, 1 / 60.f, 15}, {0.3f, 0.1f, 3}, {1.f, 0.1f, 10}};
    for (const Case& c : cases) {
        Property x;
        int completes = 0;
        auto tween = x.To(10, c.duration)->OnComplete([&] { ++completes; });
        for (int i = 1; i < c.frames; ++i) tweens.Update(c.step);
        EXPECT_LT(x.value, 10) << c.duration << " in steps of " << c.step;
        EXPECT_EQ(completes, 0);
        tweens.Update(c.step);
        EXPECT_EQ(x.value, 10.f) << c.duration << " in steps of " << c.step;
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(TweenTest, StartIsCapturedWhenTheDelayEndsNotAtCreation) {
    Property x;
    auto tween = x.LinearTo(10, 1)->SetDelay(0.5f);
    x.value = 5;  // moved by someone else after the tween was made
    Run(0.45f);
    EXPECT_EQ(x.sets, 0);
    tweens.Update(0.55f);  // 0.5 s of delay left, 0.5 s carried into the tween
    EXPECT_FLOAT_EQ(x.value, 7.5f);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
}

TEST_F(TweenTest, JoinAndInsertPlaceItemsOnTheTimeline) {
    Property a, b, c, e, d;
    auto s = Sequence::Create();
    s->Append(a.LinearTo(1, 1));            // 0 .. 1
    s->Join(b.LinearTo(1, 0.5f));           // 0 .. 0.5
    s->Insert(0.25f, c.LinearTo(1, 0.5f));  // 0.25 .. 0.75
    s->Join(e.LinearTo(1, 0.25f));          // with the insert: 0.25 .. 0.5
    s->Append(d.LinearTo(1, 0.5f));         // after everything: 1 .. 1.5
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);

    struct Check {
        int frame;  // of 0.125 s
        float a, b, c, e, d;
    };
    const Check checks[] = {
        {2, 0.25f, 0.5f, 0, 0, 0},
        {3, 0.375f, 0.75f, 0.25f, 0.5f, 0},
        {6, 0.75f, 1, 1, 1, 0},
        {10, 1, 1, 1, 1, 0.5f},
    };
    tweens.Update(0.125f);
    EXPECT_EQ(c.sets, 0);  // untouched before its start
    int frame = 1;
    for (const Check& check : checks) {
        for (; frame < check.frame; ++frame) tweens.Update(0.125f);
        SCOPED_TRACE(check.frame);
        EXPECT_FLOAT_EQ(a.value, check.a);
        EXPECT_FLOAT_EQ(b.value, check.b);
        EXPECT_FLOAT_EQ(c.value, check.c);
        EXPECT_FLOAT_EQ(e.value, check.e);
        EXPECT_FLOAT_EQ(d.value, check.d);
    }
}

TEST_F(TweenTest, IntervalsShiftAndExtendTheTimeline) {
    Property x;
    int fired = 0;
    auto s = Sequence::Create();
    s->Append(x.LinearTo(1, 1));
    s->PrependInterval(0.5f);
    s->AppendInterval(0.5f);
    s->AppendCallback([&] { ++fired; });
    EXPECT_FLOAT_EQ(s->Duration(), 2);

    Run(1);
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    Run(0.9f);
    EXPECT_FLOAT_EQ(x.value, 1);
    EXPECT_EQ(fired, 0);
    Run(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, ForeverLoopRestartsEachLoopFromTheStartCapturedOnTheFirstRun) {
    Property scale{1};
    int steps = 0;
    auto pulse = Sequence::Create();
    pulse->Append(scale.LinearTo(2, 1));
    pulse->Append(scale.LinearTo(1.5f, 1));
    pulse->SetLoops(-1)->OnStepComplete([&] { ++steps; });

    struct Check {
        int frame;  // of 0.25 s
        float scale;
    };
    // A restart from the end value would give 1.625 at 2.25 s.
    const Check checks[] = {{2, 1.5f}, {6, 1.75f}, {9, 1.25f}, {14, 1.75f}, {41, 1.25f}};
    int frame = 0;
    for (const Check& check : checks) {
        for (; frame < check.frame; ++frame) tweens.Update(0.25f);
        EXPECT_FLOAT_EQ(scale.value, check.scale) << "frame " << check.frame;
    }
    EXPECT_EQ(pulse->CompletedLoops(), 5);
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_TRUE(std::isinf(pulse->Duration()));
}

TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueWhereItIs) {
    Property x;
    int completes = 0, kills = 0;
    auto tween = x.LinearTo(10, 1)->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
    Run(0.3f, 0.1f);
    EXPECT_FLOAT_EQ(x.value, 3);

    tween->Kill();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(kills, 1);
    int sets = x.sets;
    Run(1, 0.1f);
    EXPECT_FLOAT_EQ(x.value, 3);
    EXPECT_EQ(x.sets, sets);

    // A dead handle stays safe to use and does nothing.
    tween->Kill();
    tween->Kill(true);
    tween->Restart();
    tween->Play();
    Run(0.5f, 0.1f);
    EXPECT_FLOAT_EQ(x.value, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillWithCompletionLandsOnTheEndsAndFiresWhatRemains) {
    Property a, b;
    std::vector<std::string> events;
    auto note = [&](const char* event) { return [&events, event] { events.push_back(event); }; };
    auto s = Sequence::Create();
    s->InsertCallback(0, note("start"));
    s->Append(a.To(1, 1));
    s->AppendCallback(note("middle"));
    s->Append(b.To(2, 1));
    s->AppendCallback(note("end"));
    s->OnComplete(note("complete"))->OnKill(note("kill"));
    Run(0.5f);

    s->Kill(true);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle", "end", "complete", "kill"}));
    Run(2);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(TweenTest, KillWithCompletionBeforeTheFirstRunStillCapturesTheStart) {
    Property x{2};
    auto tween = x.To(5, 1)->SetDelay(1)->From();
    tween->Kill(true);
    EXPECT_EQ(x.value, 2);  // From: ends on the value found when it ran
    EXPECT_EQ(x.sets, 1);
}

TEST_F(TweenTest, CallbackFiresOncePerLoopWhenTheTimePassesIt) {
    const float places[] = {0, 0.3f, 1};  // the start, inside, the end
    struct Play {
        float step;
        int frames;
        std::vector<int> expected;
    };
    // At 1 s the first loop's end and the second loop's start are the same moment.
    const Play runs[] = {{0.25f, 1, {1, 0, 0}}, {0.25f, 3, {1, 1, 0}},  {0.25f, 4, {2, 1, 1}},
                         {0.25f, 6, {2, 2, 1}}, {0.25f, 12, {3, 3, 3}}, {0.25f, 20, {3, 3, 3}},
                         {10.f, 1, {3, 3, 3}}};
    for (const Play& run : runs) {
        std::vector<int> fired(std::size(places));
        auto s = Sequence::Create()->AppendInterval(1)->SetLoops(3);
        for (std::size_t i = 0; i < std::size(places); ++i)
            s->InsertCallback(places[i], [&fired, i] { ++fired[i]; });
        for (int i = 0; i < run.frames; ++i) tweens.Update(run.step);
        EXPECT_EQ(fired, run.expected) << run.frames << " frames of " << run.step;
        s->Kill();
    }
}

TEST_F(TweenTest, AnEmptyForeverLoopRunsOncePerFrame) {
    int fired = 0;
    Sequence::Create()->AppendCallback([&] { ++fired; })->SetLoops(-1);
    Run(0.3f, 0.1f);
    EXPECT_EQ(fired, 3);
}

TEST_F(TweenTest, EveryChildOfALoopingSequencePlaysOnceInEachLoop) {
    struct Placed {
        float start, duration;
    };
    struct Case {
        const char* name;
        std::vector<Placed> children;
    };
    const Case cases[] = {
        {"one after another", {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}}},
        {"overlapping, done out of order", {{0, 1}, {0, 0.25f}, {0.5f, 0.1f}, {0.25f, 0.75f}}},
        {"a long one under short later ones", {{0, 1.5f}, {0.2f, 0.1f}, {0.4f, 0.1f}, {0.6f, 0.1f}}},
    };
    constexpr int loops = 3;
    for (const Case& c : cases) {
        std::vector<Property> values(c.children.size());
        std::vector<int> ends(c.children.size());
        int callbacks = 0;
        auto s = Sequence::Create();
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            auto tween = values[i].LinearTo(1, c.children[i].duration);
            tween->OnComplete([&ends, i] { ++ends[i]; });
            s->Insert(c.children[i].start, tween);
        }
        s->InsertCallback(0.3f, [&] { ++callbacks; });
        s->SetLoops(loops);
        Run(loops * s->Duration(false) + 0.5f);
        EXPECT_EQ(ends, std::vector<int>(c.children.size(), loops)) << c.name;
        EXPECT_EQ(callbacks, loops) << c.name;
        for (const Property& v : values) EXPECT_EQ(v.value, 1) << c.name;
        EXPECT_FALSE(s->IsActive()) << c.name;
    }
}

TEST_F(TweenTest, AChildCompletingItsSequenceFromItsCallbackFinishesEachOnce) {
    // Which child's completion completes the whole sequence at once.
    for (std::size_t completer : {0u, 1u, 2u}) {
        std::vector<Property> values(3);
        std::vector<int> ends(3);
        int completes = 0;
        std::shared_ptr<Sequence> s = Sequence::Create();
        for (std::size_t i = 0; i < values.size(); ++i) {
            auto tween = values[i].LinearTo(1, 0.25f * static_cast<float>(i + 1));
            tween->OnComplete([&, i] {
                ++ends[i];
                if (i == completer) s->Complete();
            });
            s->Join(tween);
        }
        s->OnComplete([&] { ++completes; });
        Run(1);
        EXPECT_EQ(ends, std::vector<int>(3, 1)) << "completed by child " << completer;
        EXPECT_EQ(completes, 1) << "completed by child " << completer;
        for (const Property& v : values) EXPECT_EQ(v.value, 1) << "completed by child " << completer;
    }
}

TEST(TweenEaseTest, CurvesStartAtZeroEndAtOneAndPassKnownMidpoints) {
    const Ease all[] = {Ease::Linear,  Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad, Ease::InCirc,
                        Ease::OutCirc, Ease::OutBack, Ease::OutBounce, Ease::Flash};
    for (Ease ease : all) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseValue(ease, 0), 0.f);
        EXPECT_EQ(EaseValue(ease, 1), 1.f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.f);
    }
    struct Point {
        Ease ease;
        float t, value;
    };
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::Flash, 0.5f, 0.85079f},
        {Ease::Flash, 1 / 1.70158f, 1},  // the first flash peaks
        {Ease::Flash, 0.8f, 0.638736f},  // and swings back
    };
    for (const Point& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.value, 1e-5f) << static_cast<int>(p.ease);
}

TEST_F(TweenTest, ALinkThatExpiresKillsTheTweenWithoutCompletion) {
    auto owner = std::make_shared<int>(0);
    Property x;
    int completes = 0, kills = 0;
    auto tween = x.To(1, 1)->SetLink(owner)->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
    tweens.Update(0.25f);
    int sets = x.sets;
    EXPECT_GT(sets, 0);

    owner.reset();
    tweens.Update(0.25f);
    tween->Kill(true);
    Run(1);
    EXPECT_EQ(x.sets, sets);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, ALinkedTweenerThatExpiresInsideASequenceKillsTheSequence) {
    auto owner = std::make_shared<int>(0);
    Property x;
    int later = 0, kills = 0;
    auto s = Sequence::Create();
    s->Append(x.To(1, 1)->SetLink(owner));
    s->AppendCallback([&] { ++later; });
    s->OnKill([&] { ++kills; });
    tweens.Update(0.25f);

    owner.reset();
    int sets = x.sets;
    s->Kill(true);  // would complete the tweener: its setter must not run
    Run(2);
    EXPECT_EQ(x.sets, sets);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, ASequenceKilledFromItsOwnCallbackStopsThere) {
    Property x, y;
    int completes = 0;
    std::shared_ptr<Sequence> s = Sequence::Create();
    s->Append(x.To(1, 0.5f));
    s->AppendCallback([&] { s->Kill(); });
    s->Append(y.To(1, 0.5f));
    s->OnComplete([&] { ++completes; });

    tweens.Update(0.6f);  // passes the callback with time to spare for y
    EXPECT_EQ(x.value, 1);
    EXPECT_FALSE(s->IsActive());
    Run(1);
    EXPECT_EQ(y.sets, 0);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, ASequenceCompletedFromItsOwnCallbackFinishesOnce) {
    Property x, y;
    int completes = 0;
    std::shared_ptr<Sequence> s = Sequence::Create();
    s->Append(x.To(1, 0.5f));
    s->AppendCallback([&] { s->Kill(true); });
    s->Append(y.To(1, 0.5f));
    s->OnComplete([&] { ++completes; });

    tweens.Update(0.6f);
    EXPECT_EQ(y.value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, ASequenceRestartedFromItsOwnCallbackPlaysAgain) {
    Property x;
    int completes = 0;
    std::shared_ptr<Sequence> s = Sequence::Create();
    s->Append(x.LinearTo(1, 0.5f));
    s->SetAutoKill(false)->OnComplete([&] {
        if (++completes < 3) s->Restart();
    });
    Run(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x.value, 0);  // rewound
    Run(0.25f);
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    Run(1.5f);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(s->IsComplete());
    EXPECT_EQ(x.value, 1);
}

TEST_F(TweenTest, TweensMadeDuringTheUpdateFirstRunOnTheNextFrame) {
    Property x;
    std::shared_ptr<Tweener> made;
    Sequence::Create()->AppendCallback([&] { made = x.LinearTo(1, 1); });
    tweens.Update(0.25f);
    ASSERT_TRUE(made);
    EXPECT_EQ(x.sets, 0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
}

TEST_F(TweenTest, RestartRewindsToTheCapturedStartsAndPlaysAgain) {
    Property x{1};
    int completes = 0;
    auto s = Sequence::Create();
    s->Append(x.LinearTo(3, 1));
    s->Append(x.LinearTo(2, 1));
    s->SetAutoKill(false)->OnComplete([&] { ++completes; });
    Run(2, 0.25f);
    EXPECT_EQ(x.value, 2);
    EXPECT_TRUE(s->IsActive());
    EXPECT_FALSE(s->IsPlaying());

    x.value = 7;
    s->Restart();
    EXPECT_EQ(x.value, 1);
    EXPECT_TRUE(s->IsPlaying());
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(x.value, 2);
    Run(1.5f, 0.25f);
    EXPECT_EQ(x.value, 2);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    Property x;
    auto tween = x.LinearTo(1, 1);
    Run(0.25f);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    Run(1);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    tween->Play();
    Run(0.25f);
    EXPECT_FLOAT_EQ(x.value, 0.5f);
}

TEST_F(TweenTest, ANestedSequencePlaysOnItsParentsTimeline) {
    Property x;
    int done = 0;
    auto inner = Sequence::Create();
    inner->Append(x.LinearTo(1, 0.5f))->Append(x.LinearTo(0, 0.5f))->SetLoops(2);
    auto outer = Sequence::Create();
    outer->AppendInterval(0.5f)->Append(inner)->AppendCallback([&] { ++done; });
    EXPECT_FLOAT_EQ(outer->Duration(), 2.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    struct Check {
        int frame;  // of 0.25 s
        float x;
    };
    const Check checks[] = {{3, 0.5f}, {4, 1}, {7, 0.5f}, {9, 0.5f}, {10, 0}};
    int frame = 0;
    for (const Check& check : checks) {
        for (; frame < check.frame; ++frame) tweens.Update(0.25f);
        EXPECT_FLOAT_EQ(x.value, check.x) << "frame " << check.frame;
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(inner->IsActive());  // died with its parent
}

TEST_F(TweenTest, ControlCallsOnANestedTweenAreRefused) {
    Property x;
    auto child = x.LinearTo(1, 1);
    auto s = Sequence::Create()->Append(child);
    Run(0.25f);
    child->Kill();
    child->Pause();
    Run(0.25f);
    EXPECT_TRUE(s->IsActive());
    EXPECT_FLOAT_EQ(x.value, 0.5f);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(TweenTest, TweensThatCannotJoinASequenceAreLeftOut) {
    Property x, y;
    auto dead = x.To(1, 1);
    dead->Kill();
    auto running = y.To(1, 1);
    tweens.Update(0.1f);
    auto s = Sequence::Create();
    s->Append(dead)->Append(running)->Append(s);
    EXPECT_EQ(s->Duration(), 0);
    EXPECT_EQ(warnings.size(), 3u);

    auto late = Sequence::Create()->AppendInterval(1);
    tweens.Update(0.1f);
    late->Append(x.To(1, 1));  // the layout is fixed once it runs
    EXPECT_FLOAT_EQ(late->Duration(), 1);
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(TweenTest, TweensOfEveryValueType) {
    Vector2 size;
    Vector3 position;
    Color colour = Color::white();
    Quaternion rotation;
    Tween::To([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{4, 2}, 1)->SetEase(Ease::Linear);
    Tween::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3{2, 4, 6}, 1)
        ->SetEase(Ease::Linear);
    Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color::clear(), 1)->SetEase(Ease::Linear);
    Tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
              Quaternion::AngleAxis(90, Vector3::up()), 1)
        ->SetEase(Ease::Linear);

    tweens.Update(0.5f);
    EXPECT_EQ(size, (Vector2{2, 1}));
    EXPECT_EQ(position, (Vector3{1, 2, 3}));
    EXPECT_EQ(colour, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(Quaternion::Dot(rotation, Quaternion::AngleAxis(45, Vector3::up())), 1, 1e-5f);
    tweens.Update(0.5f);
    EXPECT_EQ(position, (Vector3{2, 4, 6}));
    EXPECT_EQ(colour, Color::clear());
}

TEST_F(TweenTest, RelativeAndFromTweensWorkFromTheCapturedValue) {
    Property up{2}, from{2};
    up.To(3, 1)->SetRelative()->SetDelay(0.5f);
    from.LinearTo(10, 1)->From();
    up.value = 4;  // before its first run
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(from.value, 6);
    tweens.Update(1);
    EXPECT_EQ(up.value, 7);
    EXPECT_EQ(from.value, 2);
}

TEST_F(TweenTest, ASequenceEaseWarpsItsWholeTimeline) {
    Property x;
    int fired = 0;
    auto s = Sequence::Create()->Append(x.LinearTo(1, 1))->InsertCallback(0.3f, [&] { ++fired; });
    s->SetEase(Ease::InQuad);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    EXPECT_EQ(fired, 0);
    tweens.Update(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int fired = 0;
    auto call = Tween::DelayedCall(0.5f, [&] { ++fired; });
    Run(0.45f);
    EXPECT_EQ(fired, 0);
    Run(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(call->IsActive());
}

TEST_F(TweenTest, KillAllCompletesOrDropsEveryOutermostTween) {
    Property a, b, c;
    int completes = 0;
    a.To(1, 1)->OnComplete([&] { ++completes; });
    auto s = Sequence::Create()->Append(b.To(1, 1))->Append(c.To(1, 1));
    s->OnComplete([&] { ++completes; });
    Property d;
    d.To(1, 1)->Pause();
    EXPECT_EQ(tweens.ActiveCount(), 3u);

    tweens.Update(0.5f);
    tweens.KillAll(true);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(c.value, 1);
    EXPECT_EQ(d.value, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    Property e;
    e.To(1, 1);
    tweens.Update(0.5f);
    float reached = e.value;
    tweens.KillAll();
    tweens.Update(0.5f);
    EXPECT_EQ(e.value, reached);
}

// Shortcuts on real objects, driven by the engine's frame loop (60 frames a second).
class TweenShortcutTest : public EngineTest {};

TEST_F(TweenShortcutTest, ASingleAxisTweenLeavesTheOtherAxesAlone) {
    Transform* box = GameObject::Create("box")->transform();
    box->SetLocalScale({1, 0, 1});
    auto s = Sequence::Create();
    s->Append(DOScaleY(box, 1.3f, 0.25f));
    s->Join(DOScaleX(box, 2, 0.5f)->SetEase(Ease::Linear));  // both write the whole scale
    Frames(15);
    EXPECT_EQ(box->localScale().y, 1.3f);
    EXPECT_FLOAT_EQ(box->localScale().x, 1.5f);
    Frames(15);
    EXPECT_EQ(box->localScale(), (Vector3{2, 1.3f, 1}));
}

TEST_F(TweenShortcutTest, MovesAndRotationsReachTheirTargets) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    Transform* child = GameObject::Create("child", parent)->transform();
    DOMove(child, {0, 5, 0}, 0.5f);
    DOLocalRotate(child, {0, 90, 0}, 0.5f)->SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(child->localEulerAngles().y, 45, 1e-3f);
    Frames(15);
    EXPECT_EQ(child->position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(child->localPosition(), (Vector3{-10, 5, 0}));
    EXPECT_NEAR(child->localEulerAngles().y, 90, 1e-3f);
}

TEST_F(TweenShortcutTest, DestroyingTheObjectKillsItsTweensWithoutCompletion) {
    GameObject* box = GameObject::Create("box");
    int completes = 0;
    auto move = DOLocalMove(box->transform(), {0, 5, 0}, 1)->OnComplete([&] { ++completes; });
    Frames(6);
    GameObject::Destroy(box);  // gone at the end of the frame
    Frames(2);
    EXPECT_FALSE(move->IsActive());
    Frames(60);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenShortcutTest, NoTransformLogsAndKeepsTheSequenceTiming) {
    std::vector<std::string> warnings;
    SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    int fired = 0;
    auto s = Sequence::Create()->Append(DOScale(nullptr, 2.f, 0.5f))->AppendCallback([&] { ++fired; });
    SetLogSink({});
    EXPECT_EQ(warnings.size(), 1u);
    Frames(29);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
}

// Makes a half-second tween from the phase it is told, on the frame it is told, and notes the
// frame on which it lands.
class TweenMaker : public Component {
public:
    enum class Phase { Update, Routine, LateUpdate };
    Phase phase = Phase::Update;
    unsigned long long makeOnFrame = 0;
    unsigned long long landedOnFrame = 0;
    float value = 0;

    void Update() override {
        if (Time::frameCount() != makeOnFrame) return;
        if (phase == Phase::Update) Make();
        if (phase == Phase::Routine) StartCoroutine(MakeNextFrame());
    }
    void LateUpdate() override {
        if (phase == Phase::LateUpdate && Time::frameCount() == makeOnFrame) Make();
    }

private:
    // Resumes in the routine phase of the next frame.
    Routine MakeNextFrame() {
        co_await NextFrame();
        Make();
    }
    void Make() {
        Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.f, 0.5f)
            ->OnComplete([this] { landedOnFrame = Time::frameCount(); });
    }
};

TEST_F(TweenShortcutTest, ATweenCountsFromTheFrameAfterTheOneItIsMadeInWhateverThePhase) {
    struct Case {
        const char* name;
        TweenMaker::Phase phase;
        unsigned long long madeOn;
    };
    const Case cases[] = {
        {"update", TweenMaker::Phase::Update, 3},
        {"routine", TweenMaker::Phase::Routine, 4},  // asked on 3, resumed on 4
        {"late update", TweenMaker::Phase::LateUpdate, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* maker = GameObject::Create(c.name)->AddComponent<TweenMaker>();
        maker->phase = c.phase;
        maker->makeOnFrame = Time::frameCount() + 3;
        Frames(3);
        unsigned long long madeOn = maker->makeOnFrame + (c.madeOn - 3);
        Frames(static_cast<int>(madeOn - Time::frameCount()));
        EXPECT_EQ(maker->value, 0) << "no step on the frame it is made";
        Frames(29);
        EXPECT_LT(maker->value, 1);
        Frames(1);
        EXPECT_EQ(maker->value, 1);
        EXPECT_EQ(maker->landedOnFrame, madeOn + 30) << "half a second: 30 frames after it was made";
    }
}

}  // namespace
}  // namespace engine
