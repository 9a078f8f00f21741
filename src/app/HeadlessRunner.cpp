/*
 * Ticks the engine in fixed steps with the agents around each one, then gathers their exit code.
 */
#include "app/HeadlessRunner.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace app {

HeadlessRunner::HeadlessRunner(engine::Engine& engine_, RunLimit limit_) : engine(engine_), limit(limit_) {
    engine.SetFramesDrawn(false);  // no window: nothing ever draws what the frames show
}

void HeadlessRunner::Step() {
    for (auto& agent : agents) agent->BeforeFrame(engine);
    engine.Tick(kStep);
    for (auto& agent : agents) agent->AfterFrame(engine);
}

int HeadlessRunner::Run() {
    // Tested before stepping, so a limit already reached runs no frame.
    while (!engine.QuitRequested() && !limit.Reached(engine::Time::frameCount(), engine::Time::time()))
        Step();
    return Finish();
}

int HeadlessRunner::Finish() {
    int code = 0;
    // Each agent finishes even after another failed; codes 0, 3 and 5 return 3.
    for (auto& agent : agents)
        if (int agentCode = agent->Finish(engine); agentCode != 0 && code == 0) code = agentCode;
    engine.Shutdown();
    return code;
}

}  // namespace app
