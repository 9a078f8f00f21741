#pragma once
// One step of drawing a frame. The renderer runs its passes in order: the world's opaque
// meshes, the sea, what lies over the sea, then the UI on top. A pass makes its GL objects
// when it is created (with the context current) and reports whether that worked.

namespace engine {
class Engine;
}

namespace render {

struct FrameContext {
    engine::Engine& engine;
    int width;  // the drawable, in pixels
    int height;
    double time;  // the engine clock
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual const char* Name() const = 0;
    virtual bool Ready() const = 0;
    virtual void Draw(const FrameContext& frame) = 0;
};

}  // namespace render
