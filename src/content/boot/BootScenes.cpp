/*
 * Hands the scene manager a builder for each boot scene. The builders hold the engine by
 * reference, so it must outlive them.
 */
#include "content/boot/BootScenes.h"

#include "content/GameContent.h"
#include "content/boot/TitleTemplate.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace content {

void RegisterBootContent(engine::Engine& engine) {
    engine.scenes().Register(kSplashScene, [&engine] { boot::BuildSplashScene(engine); });
    engine.scenes().Register(kLoadScene, [&engine] { boot::BuildLoadingScene(engine); });
    // The splash finds its transfer target by asking for the loading scene's build index, so
    // kLoadScene has to be listed.
    engine.scenes().SetBuildScenes({kSplashScene, kLoadScene, kGameScene});
    boot::RegisterTitleTemplate();
}

}  // namespace content
