#include "content/GameContent.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace content {

namespace {

void BuildGameScene(engine::Engine& engine) {
    engine.renderSettings.backgroundColor = kDeepSeaColor;
}

}  // namespace

void RegisterGameContent(engine::Engine& engine) {
    engine.scenes().Register(kGameScene, [&engine] { BuildGameScene(engine); });
}

}  // namespace content
