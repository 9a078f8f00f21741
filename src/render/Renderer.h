#pragma once
// Draws a frame of the game with OpenGL: clears to the scene's background colour, then runs
// the passes in order. Needs a current GL context (3.3 core, or ES 3.0) for its whole life.
// The headless game has no renderer at all.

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

    // The passes run in the order added, after the built-in ones (the sea).
    void AddPass(std::unique_ptr<RenderPass> pass);

    void EnableFrameStats();
    FrameStats* frameStats() { return stats.get(); }

private:
    void Clear(const engine::Engine& engine);

    std::vector<std::unique_ptr<RenderPass>> passes;
    std::unique_ptr<FrameStats> stats;
};

}  // namespace render
