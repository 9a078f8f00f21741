#include "render/Renderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "render/GL.h"
#include "render/SeaPass.h"
#include "render/ui/UiPass.h"
#include "render/world/WorldPass.h"

namespace render {

Renderer::Renderer() {
    AddPass(std::make_unique<SeaPass>());
    AddPass(std::make_unique<world::WorldPass>());
    AddPass(std::make_unique<ui::UiPass>());  // last: the UI lies over everything
}

Renderer::~Renderer() = default;

void Renderer::AddPass(std::unique_ptr<RenderPass> pass) {
    if (!pass->Ready()) engine::LogError(std::string("render: the ") + pass->Name() + " pass is not ready");
    passes.push_back(std::move(pass));
}

bool Renderer::Ready() const {
    for (const auto& pass : passes)
        if (!pass->Ready()) return false;
    return true;
}

void Renderer::EnableFrameStats() {
    std::vector<std::string> names{"clear"};
    for (const auto& pass : passes) names.emplace_back(pass->Name());
    stats = std::make_unique<FrameStats>(std::move(names));
}

void Renderer::Clear(const engine::Engine& engine) {
    engine::Color background = engine.renderSettings.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
        stats->PassBegin(index);
        if (passes[i]->Ready()) passes[i]->Draw(frame);
        stats->PassEnd(index);
    }
    stats->FrameEnd();
}

}  // namespace render
