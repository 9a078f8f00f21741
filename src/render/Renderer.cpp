/*
 * Builds the passes and draws them in order over a cleared window, skipping those that are not
 * ready. The world, sea and effects passes share one WorldRenderer. With statistics enabled, the
 * same steps run between timing calls.
 */
#include "render/Renderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "render/GL.h"
#include "render/ui/UiPass.h"
#include "render/world/WorldPass.h"

namespace render {

Renderer::Renderer() {
    auto world = std::make_shared<world::WorldRenderer>();
    AddPass(std::make_unique<world::WorldPass>(world));
    AddPass(std::make_unique<world::WorldStepPass>("sea", world, &world::WorldRenderer::DrawSea));
    AddPass(std::make_unique<world::WorldStepPass>("effects", world, &world::WorldRenderer::DrawEffects));
    AddPass(std::make_unique<ui::UiPass>());  // last: the UI lies over everything
}

Renderer::~Renderer() = default;

void Renderer::AddPass(std::unique_ptr<RenderPass> pass) {
    if (!pass->Ready()) engine::LogError(std::string("render: the ") + pass->Name() + " pass is not ready");
    // A pass that is not ready is still kept, so Ready goes on answering false for the whole
    // renderer.
    passes.push_back(std::move(pass));
}

bool Renderer::Ready() const {
    for (const auto& pass : passes)
        if (!pass->Ready()) return false;
    return true;
}

void Renderer::EnableFrameStats() {
    // This order must match the indices in Draw: 0 is the clear and pass i is i + 1. Passes added
    // after this call would have no timing entry.
    std::vector<std::string> names{"clear"};
    for (const auto& pass : passes) names.emplace_back(pass->Name());
    stats = std::make_unique<FrameStats>(std::move(names));
}

void Renderer::Clear(const engine::Engine& engine) {
    // Alpha 0: the sea fills what the world leaves open (see WorldRenderer); the background
    // colour only shows where a view reaches past the water.
    engine::Color background = engine.renderSettings.backgroundColor;
    glClearColor(background.r, background.g, background.b, 0.f);
    // glClear obeys the write masks, so one left closed by earlier drawing would keep old stencil
    // or depth values.
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::Draw(engine::Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    FrameContext frame{engine, width, height, engine::Time::time()};
    if (!stats) {
        Clear(engine);
        for (auto& pass : passes)
            if (pass->Ready()) pass->Draw(frame);
        return;
    }
    stats->FrameBegin();
    stats->PassBegin(0);
    Clear(engine);
    stats->PassEnd(0);
    for (size_t i = 0; i < passes.size(); ++i) {
        int index = static_cast<int>(i) + 1;
        // Timed even when the pass is skipped, because collecting reads a query for every name and
        // each must have been started.
        stats->PassBegin(index);
        if (passes[i]->Ready()) passes[i]->Draw(frame);
        stats->PassEnd(index);
    }
    stats->FrameEnd();
}

}  // namespace render
