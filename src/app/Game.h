#pragma once
// Starting the game: the engine made from the command line, the built-in content registered
// and the first scene, the publisher's splash, loaded (it leads to the loading scene and on to
// the game scene). The desktop loop and the headless runner both start it here.

#include <memory>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Sets the screen size first, so the scene is built for the frame it will be shown in.
std::unique_ptr<engine::Engine> StartGame(const Options& options, int screenWidth, int screenHeight);

}  // namespace app
