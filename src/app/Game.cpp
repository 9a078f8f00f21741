/*
 * Builds an engine from the options, fills it with content and hands it to the caller, who owns
 * and runs it.
 */
#include "app/Game.h"

#include "content/GameContent.h"
#include "content/boot/BootScenes.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"

namespace app {

std::unique_ptr<engine::Engine> StartGame(const Options& options, int screenWidth, int screenHeight) {
    engine::Screen::SetSize(screenWidth, screenHeight);
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir;
    engineOptions.seed = options.seed;
    auto engine = std::make_unique<engine::Engine>(engineOptions);
    content::RegisterGameContent(*engine);
    content::RegisterBootContent(*engine);
    // Follows both registrations, so the content is in place when the scene loads.
    engine->scenes().LoadImmediately(content::kSplashScene);
    return engine;
}

}  // namespace app
