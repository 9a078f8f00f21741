#pragma once
// The open sea behind everything: one full-screen triangle whose shader shades the scene's
// background colour into water, a gentle gradient with slow swells and crests of light that
// move with the engine clock.

#include <optional>

#include "render/RenderPass.h"
#include "render/Shader.h"

namespace render {

class SeaPass : public RenderPass {
public:
    // The waves repeat after this many seconds, so the clock can run for days without the
    // shader losing precision.
    static constexpr double kWaveCycleSeconds = 120.0;

    SeaPass();
    ~SeaPass() override;

    const char* Name() const override { return "sea"; }
    bool Ready() const override { return shader.has_value(); }
    void Draw(const FrameContext& frame) override;

private:
    std::optional<Shader> shader;
    unsigned vertexArray = 0;  // empty: the triangle's corners come from the vertex id
};

}  // namespace render
