/*
 * Drives HeadlessRunner on an engine set up by GameTest and watches the engine's clock, scenes and
 * quit request. The runner steps frames of a sixtieth of a second until its RunLimit is reached or
 * the game asks to quit. Agents handed to it are called around each frame and once at the end,
 * where their results decide the exit code. RecordingAgent stands in for such an agent and notes
 * the frame counts it sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "content/GameContent.h"
#include "content/boot/BootScenes.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/GameTest.h"

namespace app {
namespace {

// The game as the app starts it for a headless run, on a 540 x 960 screen.
class HeadlessTest : public GameTest {
protected:
    HeadlessTest() : GameTest({.width = 540, .height = 960, .seed = 7}) {}
};

using StartGameTest = HeadlessTest;
using HeadlessAgents = HeadlessTest;

TEST_F(StartGameTest, StartsAtTheSplashForTheScreen) {
    ASSERT_NE(engine.world().ActiveScene(), nullptr);
    EXPECT_EQ(engine.world().ActiveScene()->name, content::kSplashScene);
    EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 3);
    EXPECT_EQ(engine.scenes().GetBuildIndex(content::kGameScene), 2);
    EXPECT_EQ(engine::Screen::width(), 540);
    EXPECT_EQ(engine::Screen::height(), 960);
}

struct LimitCase {
    RunLimit limit;
    unsigned long long frames;
};

class HeadlessRun : public HeadlessTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(HeadlessRun, StepsTheClockInSixtiethsUntilTheLimit) {
    int code = HeadlessRunner(engine, GetParam().limit).Run();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(engine::Time::frameCount(), GetParam().frames);
    EXPECT_NEAR(engine::Time::time(), GetParam().frames / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.f / 60.f);
}

// Seconds are rounded up to whole frames: 2.5 * 60 is exactly 150, while 0.01 * 60 = 0.6 needs 1
// frame and 1.001 * 60 = 60.06 needs 61.
INSTANTIATE_TEST_SUITE_P(Limits, HeadlessRun,
                         testing::Values(LimitCase{{1, std::nullopt}, 1}, LimitCase{{600, std::nullopt}, 600},
                                         // A time on a frame's boundary ends on that frame...
                                         LimitCase{{std::nullopt, 2.5}, 150},
                                         LimitCase{{std::nullopt, 10.0}, 600},
                                         // ...one between two frames on the next one.
                                         LimitCase{{std::nullopt, 0.01}, 1},
                                         LimitCase{{std::nullopt, 1.001}, 61}));

// Records the frame each call saw.
class RecordingAgent : public RunAgent {
public:
    std::vector<unsigned long long> before, after;
    // The default 0 never triggers a quit, because the count has already reached 1 when AfterFrame
    // is first called.
    unsigned long long quitAt = 0;
    int finishCode = 0;
    bool finished = false;

    void BeforeFrame(engine::Engine&) override { before.push_back(engine::Time::frameCount()); }
    void AfterFrame(engine::Engine& engine) override {
        after.push_back(engine::Time::frameCount());
        if (engine::Time::frameCount() == quitAt) engine.RequestQuit();
    }
    int Finish(engine::Engine&) override {
        finished = true;
        return finishCode;
    }
};

TEST_F(HeadlessAgents, SurroundEveryFrameAndFinishTheRun) {
    HeadlessRunner runner(engine, {3, std::nullopt});
    auto agent = std::make_unique<RecordingAgent>();
    // Taken before the move leaves agent null. Reading through it after Run relies on the runner
    // keeping its agents until it is destroyed itself.
    RecordingAgent* seen = agent.get();
    runner.AddAgent(std::move(agent));
    EXPECT_EQ(runner.Run(), 0);
    // The count goes up between the two calls, so frame one is seen as 0 before and 1 after.
    EXPECT_EQ(seen->before, (std::vector<unsigned long long>{0, 1, 2}));
    EXPECT_EQ(seen->after, (std::vector<unsigned long long>{1, 2, 3}));
    EXPECT_TRUE(seen->finished);
}

TEST_F(HeadlessTest, TellsTheEngineThatNothingDraws) {
    EXPECT_TRUE(engine.FramesDrawn()) << "a game as a window starts it";
    // Constructing the runner is enough to switch drawing off; Run is not called here.
    HeadlessRunner runner(engine, {1, std::nullopt});
    EXPECT_FALSE(engine.FramesDrawn());
}

TEST_F(HeadlessAgents, TheGameQuittingEndsTheRunEarly) {
    HeadlessRunner runner(engine, {100, std::nullopt});
    auto agent = std::make_unique<RecordingAgent>();
    agent->quitAt = 10;
    runner.AddAgent(std::move(agent));
    EXPECT_EQ(runner.Run(), 0);
    // The quit is requested after frame 10, and no eleventh frame may start although the limit
    // allows 100.
    EXPECT_EQ(engine::Time::frameCount(), 10u);
}

TEST_F(HeadlessAgents, TheFirstFailingAgentGivesTheExitCode) {
    HeadlessRunner runner(engine, {2, std::nullopt});
    // Zero counts as success and is passed over, so 3 wins; the 4 that follows must not replace
    // it.
    for (int code : {0, 3, 4}) {
        auto agent = std::make_unique<RecordingAgent>();
        agent->finishCode = code;
        runner.AddAgent(std::move(agent));
    }
    EXPECT_EQ(runner.Run(), 3);
}

}  // namespace
}  // namespace app
