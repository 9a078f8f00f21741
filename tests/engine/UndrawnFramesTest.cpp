// While nothing draws the frames (a headless run), particles and limbs are left where they
// are, and everything game code can read stays what it is when the frames are drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "UiFixture.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;

namespace {

// ---- particles ----

struct ParticleCase {
    std::string name;
    ParticleSystem::Shape shape;
    int burst;
    float rate;
    bool loop;
    int stopAtFrame;  // -1: never stopped
};

// What game code can read of a system, frame by frame.
struct Seen {
    std::vector<int> counts;
    std::vector<bool> playing;
};

class UndrawnParticles : public EngineTest, public testing::WithParamInterface<ParticleCase> {
protected:
    Seen Watch(bool drawn) {
        engine.SetFramesDrawn(drawn);
        const ParticleCase& c = GetParam();
        GameObject* object = GameObject::Create("puff");
        object->transform()->SetPosition({3, 1, -2});
        auto* system = object->AddComponent<ParticleSystem>();
        system->shape = c.shape;
        system->burstCount = c.burst;
        system->rate = c.rate;
        system->loop = c.loop;
        system->duration = 0.5f;
        system->startLifetime = {0.2f, 0.9f};
        system->SetSeed(11);
        system->Play();
        Seen seen;
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == c.stopAtFrame) system->Stop();
            if (frame == 30) system->Emit(4);
            Frames(1);
            seen.counts.push_back(system->particleCount());
            seen.playing.push_back(system->isPlaying());
        }
        object->SetActive(false);
        return seen;
    }
};

TEST_P(UndrawnParticles, AreBornCountedAndDieAsDrawnOnes) {
    const Seen drawn = Watch(true);
    const Seen undrawn = Watch(false);
    EXPECT_EQ(undrawn.counts, drawn.counts);
    EXPECT_EQ(undrawn.playing, drawn.playing);
    EXPECT_GT(drawn.counts.front(), 0);
    EXPECT_EQ(drawn.counts.back() == 0, !GetParam().loop || GetParam().stopAtFrame >= 0)
        << "the run covers the systems' end";
}

INSTANTIATE_TEST_SUITE_P(
    Systems, UndrawnParticles,
    testing::Values(ParticleCase{"burst", ParticleSystem::Shape::Sphere, 12, 0, false, -1},
                    ParticleCase{"rate", ParticleSystem::Shape::Cone, 2, 40, false, -1},
                    ParticleCase{"ring", ParticleSystem::Shape::Ring, 8, 20, false, -1},
                    ParticleCase{"loop", ParticleSystem::Shape::Sphere, 3, 30, true, -1},
                    ParticleCase{"stopped", ParticleSystem::Shape::Cone, 5, 30, true, 20}),
    [](const auto& info) { return info.param.name; });

class UndrawnParticleMotion : public EngineTest {};

TEST_F(UndrawnParticleMotion, NeitherFliesNorTakesAPlace) {
    engine.SetFramesDrawn(false);
    GameObject* object = GameObject::Create("puff");
    object->transform()->SetPosition({3, 1, -2});
    auto* system = object->AddComponent<ParticleSystem>();
    system->startLifetime = {5, 5};
    system->gravity = 9;
    system->Play();
    Frames(10);
    ASSERT_EQ(system->particleCount(), 10);
    for (const Particle& p : system->particles()) {
        EXPECT_EQ(p.position, Vector3{}) << "no place worked out";
        EXPECT_EQ(p.velocity, Vector3{}) << "nothing flies";
        EXPECT_NEAR(p.age, 10 * kStep, 1e-5f);
    }
}

// ---- animators ----

// Walk loops with a swinging leg and a step event; Stop at its end. The leg only poses the
// picture; "height" is read by game code.
const char* kWalker = R"({
  "parameters": [{"name": "Walk", "type": "bool", "default": 1}],
  "clips": [
    {"name": "walk", "length": 0.5, "loop": true,
     "curves": [{"property": "leg", "keys": [[0, 20], [0.25, -20], [0.25, -10], [0.5, 20]]},
                {"property": "height", "keys": [[0, 0], [0.1, 1], [0.3, 0.5], [0.5, 0]]}],
     "events": [{"time": 0.25, "name": "Step"}]},
    {"name": "stand", "length": 1, "curves": [{"property": "leg", "keys": [[0, 0]]}]}
  ],
  "states": [{"name": "Walk", "clip": "walk"}, {"name": "Stand", "clip": "stand"}],
  "defaultState": "Walk",
  "transitions": [{"from": "Walk", "to": "Stand", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}]
})";

struct Walker {
    Animator* animator;
    std::vector<float> legs, heights;
    std::vector<std::string> frames;  // state, then the events heard, each frame
};

class UndrawnAnimator : public EngineTest {
protected:
    std::unique_ptr<Walker> Make() {
        auto walker = std::make_unique<Walker>();
        Walker* w = walker.get();
        w->animator = GameObject::Create("Walker")->AddComponent<Animator>();
        w->animator->BindPose("leg", [w](float v) { w->legs.push_back(v); });
        w->animator->Bind("height", [w](float v) { w->heights.push_back(v); });
        w->animator->AddEventHandler("Step", [w] { w->frames.back() += " Step"; });
        w->animator->SetController(
            std::make_shared<const AnimatorController>(AnimatorController::FromJson(kWalker)));
        return walker;
    }
    void Run(Walker& w, int frames) {
        for (int i = 0; i < frames; ++i) {
            w.frames.push_back("");
            Frames(1);
            w.frames.back() = w.animator->currentState() + w.frames.back();
        }
    }
};

TEST_F(UndrawnAnimator, LeavesPosesAloneAndKeepsEverythingElse) {
    auto drawn = Make();
    Run(*drawn, 50);
    drawn->animator->SetBool("Walk", false);
    Run(*drawn, 5);

    engine.SetFramesDrawn(false);
    auto undrawn = Make();
    const std::size_t posedAtStart = undrawn->legs.size();
    Run(*undrawn, 50);
    undrawn->animator->SetBool("Walk", false);
    Run(*undrawn, 5);

    EXPECT_EQ(undrawn->legs.size(), posedAtStart) << "no pose set while nothing draws";
    EXPECT_EQ(undrawn->heights, drawn->heights) << "what game code reads is set as when drawn";
    EXPECT_EQ(undrawn->frames, drawn->frames) << "the same states and events on the same frames";

    engine.SetFramesDrawn(true);
    Run(*undrawn, 1);
    ASSERT_FALSE(undrawn->legs.empty());
    EXPECT_EQ(undrawn->legs.back(), 0) << "drawn again: the pose is set";
}

// Evaluating from the stretch the last call ended in gives the plain search's value, whichever
// way and however far the time moves.
TEST(AnimationCurveSegment, GivesThePlainValueWhereverTimeMoves) {
    const AnimationCurve curve{"x", {{0, 20}, {0.25f, -20}, {0.25f, -10}, {0.5f, 20}, {0.9f, 3}}};
    const std::vector<float> times = {-1,   0,    0.01f, 0.1f, 0.249f, 0.25f, 0.26f, 0.5f, 0.7f, 0.9f,
                                      1.5f, 0.3f, 0.05f, 0.8f, 0.25f,  0,     0.45f, 0.2f, 0.6f, 0.2f};
    std::size_t segment = 0;
    for (float t : times) EXPECT_EQ(curve.Evaluate(t, segment), curve.Evaluate(t)) << "at " << t;
    std::size_t far = 99;  // a stale stretch from another curve
    EXPECT_EQ(curve.Evaluate(0.3f, far), curve.Evaluate(0.3f));
    const AnimationCurve single{"y", {{0.5f, 7}}};
    std::size_t none = 0;
    EXPECT_EQ(single.Evaluate(0.7f, none), 7);
}

// ---- the UI ----

// A button's tint is only seen: it waits while nothing draws and is right on the next drawn frame.
TEST_F(UiTest, AButtonsTintWaitsForADrawnFrame) {
    Image* image = AddImage("Button", {540, 960}, {200, 100});
    auto* button = image->gameObject->AddComponent<Button>();
    Frames(1);
    engine.SetFramesDrawn(false);
    auto* group = canvas->gameObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Frames(2);
    EXPECT_EQ(image->tint, button->colors.normalColor) << "left as it was";
    EXPECT_FALSE(button->IsInteractable()) << "what game code asks is answered now";
    engine.SetFramesDrawn(true);
    Frames(1);
    EXPECT_EQ(image->tint, button->colors.disabledColor);
}

// Whether anything is under the pointer is what the full ray cast says, wherever the pointer
// is: over the top-most canvas, over one below it, clipped away, behind a group that lets rays
// through, or over nothing.
TEST_F(UiTest, PointerOverAnswersAsTheFullRayCast) {
    // A camera looking down +z: 10 pixels a world unit around the screen's centre, seeing
    // every layer but 6.
    Canvas::SetWorldCamera({[](Vector3 p) {
                                return Vector3{540 + p.x * 10, 960 + p.y * 10, 20 + p.z};
                            },
                            [] { return ~(1u << 6); }});
    auto board = [](const char* name, Vector3 at, int layer) {
        Canvas* canvas = ui::CreateCanvas(name, 0, RenderMode::WorldSpace);
        canvas->transform()->SetPosition(at);
        canvas->rectTransform()->SetSizeDelta({10, 10});
        canvas->gameObject->layer = layer;
        canvas->gameObject->AddComponent<Image>();
    };
    board("Sign", {-30, -30, 0}, 5);   // over the screen's (190..290, 610..710)
    board("Unseen", {30, -30, 0}, 6);  // over (790..890, 610..710), on a layer not seen
    AddImage("Back", {540, 960}, {400, 400});
    Canvas* top = ui::CreateCanvas("Top", 5);
    AddImage("Badge", {900, 1700}, {100, 100}, top->transform());
    Image* clip = AddImage("Clip", {200, 300}, {100, 100});
    clip->gameObject->AddComponent<RectMask2D>();
    AddImage("Wide", {200, 300}, {300, 300}, clip->transform());
    Image* glass = AddImage("Glass", {800, 400}, {200, 200});
    glass->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Frames(1);
    const std::vector<Vector2> points = {{540, 960}, {900, 1700}, {200, 300},  {320, 300}, {800, 400},
                                         {10, 10},   {740, 1160}, {741, 1161}, {240, 660}, {840, 660}};
    int over = 0;
    for (Vector2 p : points) {
        const bool hit = !EventSystem::RaycastAll(p).empty();
        EXPECT_EQ(EventSystem::IsPointerOverUI(p), hit) << p.x << ", " << p.y;
        over += hit ? 1 : 0;
    }
    EXPECT_EQ(over, 5) << "back, badge, the clip's inside, the back's corner and the sign";
}

}  // namespace
