#pragma once
// The two scenes before the game: the publisher's splash, which starts the persistence and
// loads the loading scene behind its logo, and the loading scene "Load", whose bar fills while
// the game scene loads. The build's scene list is splash, loading, game.

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kLoadScene = "Load";

// Registers the splash and loading scenes, the title template and the build's scene list.
// The game scene (RegisterGameContent) completes the list.
void RegisterBootContent(engine::Engine& engine);

namespace boot {
void BuildSplashScene(engine::Engine& engine);
void BuildLoadingScene(engine::Engine& engine);
}  // namespace boot

}  // namespace content
