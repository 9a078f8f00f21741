#pragma once
// Runs the real game with no window and nothing drawn: fixed steps of 1/60 s, as fast as
// the machine allows, so a run is the same on every machine. Tools that drive or watch a
// run (an autoplayer feeding touches, a reporter summing up the game) attach as agents.

#include <memory>
#include <vector>

#include "app/RunAgent.h"
#include "app/RunLimit.h"

namespace engine {
class Engine;
}

namespace app {

class HeadlessRunner {
public:
    static constexpr float kStep = 1.f / 60.f;

    HeadlessRunner(engine::Engine& engine, RunLimit limit);

    void AddAgent(std::unique_ptr<RunAgent> agent) { agents.push_back(std::move(agent)); }

    // Steps until the limit is reached or the game asks to quit, then shuts the engine down.
    // Returns the exit code: 0, or the first agent's non-zero code.
    int Run();
    // One frame with the agents around it.
    void Step();

private:
    int Finish();

    engine::Engine& engine;
    RunLimit limit;
    std::vector<std::unique_ptr<RunAgent>> agents;
};

}  // namespace app
