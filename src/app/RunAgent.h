#pragma once
// Something that drives or watches a scripted run frame by frame: an autoplayer feeding
// touches, a reporter summing up the game. The headless runner and the window's loop both
// call it around every frame.

namespace engine {
class Engine;
}

namespace app {

class RunAgent {
public:
    virtual ~RunAgent() = default;
    // Before the engine's frame: the place to feed input.
    virtual void BeforeFrame(engine::Engine&) {}
    // After the engine's frame: the place to read what happened.
    virtual void AfterFrame(engine::Engine&) {}
    // The run is over, the engine not yet shut down; a non-zero exit code fails the run.
    virtual int Finish(engine::Engine&) { return 0; }
};

}  // namespace app
