#pragma once
// The world as three of the renderer's passes, between the clear and the UI: the opaque world
// and its shadows, the sea, then what lies over the sea (translucent meshes, particles, lamp
// glows). They share one WorldRenderer. The world is seen through the main camera (its
// matrices and culling mask); a scene without one is seen through the game's three-quarter
// orthographic view of the origin.

#include <memory>

#include "render/RenderPass.h"
#include "render/world/WorldRenderer.h"

namespace render::world {

// Gathers the frame's meshes, lights and particles, then draws the opaque world.
class WorldPass : public RenderPass {
public:
    // Half the view's height, in world units, of the view without a main camera.
    static constexpr float kStandInSize = 60;

    explicit WorldPass(std::shared_ptr<WorldRenderer> renderer) : renderer(std::move(renderer)) {}
    const char* Name() const override { return "world"; }
    bool Ready() const override { return renderer->Ready(); }
    void Draw(const FrameContext& frame) override;

private:
    std::shared_ptr<WorldRenderer> renderer;
};

// One of the world's later steps as a pass of its own (the sea; what lies over it), so that
// each is timed on its own.
class WorldStepPass : public RenderPass {
public:
    using Step = void (WorldRenderer::*)();
    WorldStepPass(const char* name, std::shared_ptr<WorldRenderer> renderer, Step step)
        : name(name), renderer(std::move(renderer)), step(step) {}
    const char* Name() const override { return name; }
    bool Ready() const override { return renderer->Ready(); }
    void Draw(const FrameContext&) override { ((*renderer).*step)(); }

private:
    const char* name;
    std::shared_ptr<WorldRenderer> renderer;
    Step step;
};

}  // namespace render::world
