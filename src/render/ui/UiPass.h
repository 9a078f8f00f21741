#pragma once
// The UI as the renderer's last pass, seen through the main camera (world-space canvases
// follow its view and its culling mask; without a camera only screen-space canvases draw).

#include "render/RenderPass.h"
#include "render/ui/UiRenderer.h"

namespace render::ui {

class UiPass : public RenderPass {
public:
    const char* Name() const override { return "ui"; }
    bool Ready() const override { return renderer.Ready(); }
    void Draw(const FrameContext& frame) override;

    UiRenderer renderer;
};

}  // namespace render::ui
