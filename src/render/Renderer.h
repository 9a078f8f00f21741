#pragma once
// Draws a frame of the game with OpenGL: clears the frame, then runs the passes in order: the
// opaque world, the sea, what lies over the sea, the UI. Needs a current GL context (3.3 core,
// or ES 3.0) with an alpha channel for its whole life. The headless game has no renderer.

#include <memory>
#include <vector>

#include "render/FrameStats.h"
#include "render/RenderPass.h"

namespace render {

class Renderer {
public:
    // Builds the passes; check Ready() before drawing.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when a pass could not build its GL objects (the log says why).
    bool Ready() const;
    void Draw(engine::Engine& engine, int width, int height);

    // The passes run in the order added, after the built-in ones.
    void AddPass(std::unique_ptr<RenderPass> pass);

    // From now on every frame is measured: the clear and each pass (see FrameStats).
    void EnableFrameStats();
    // nullptr unless enabled.
    FrameStats* frameStats() { return stats.get(); }

private:
    void Clear(const engine::Engine& engine);

    std::vector<std::unique_ptr<RenderPass>> passes;
    std::unique_ptr<FrameStats> stats;
};

}  // namespace render
