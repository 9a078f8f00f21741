#pragma once
// The desktop backend: an SDL window with an OpenGL 3.3 core context, its events fed to the
// engine, and the real-time frame loop. The only code of the game that includes SDL.

#include <filesystem>
#include <memory>
#include <vector>

#include "app/DesktopGeometry.h"
#include "app/FingerIds.h"
#include "app/RunAgent.h"
#include "app/RunLimit.h"
#include "app/WindowReaction.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}
namespace render {
class Renderer;
}

namespace app {

class DesktopCapture;

struct WindowOptions {
    Size size;
    bool fitToDisplay = true;  // shrink the size (shape kept) when the display is smaller
    bool fullscreen = false;
    bool frameStats = false;  // measure every frame and print the figures at exit
};

// What the first line says when there is no display to open a window on.
inline constexpr const char* kNoDisplayHint =
    "island_village: no display found; run with --headless, or under a virtual display: xvfb-run -a ./play";

class DesktopApp {
public:
    // Opens the window and the renderer. On failure prints one line saying why (the no-display
    // hint when there is no display) and returns nullptr.
    static std::unique_ptr<DesktopApp> Open(const WindowOptions& options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The drawable size in pixels, what engine::Screen reports.
    Size DrawableSize() const;

    // Runs the game until the player quits, the game asks to quit or the limit is reached;
    // then writes the screenshot of the last frame (if asked) and shuts the engine down. The
    // agents are called around every frame as the headless runner calls them. Returns the exit
    // code: non-zero when the screenshot failed or an agent failed the run.
    int Run(engine::Engine& engine, const RunLimit& limit, const std::filesystem::path& screenshot,
            std::vector<std::unique_ptr<RunAgent>> agents = {});

private:
    DesktopApp(SDL_Window* window, void* context);
    void HandleEvent(engine::Engine& engine, const SDL_Event& event);
    void HandleWindowEvent(engine::Engine& engine, const SDL_Event& event);
    void FeedPointer(const SDL_Event& event);
    void React(engine::Engine& engine, WindowChange change);
    void SetPaused(engine::Engine& engine, bool paused);
    void ToggleFullscreen();
    bool DrawFrame(engine::Engine& engine, const std::filesystem::path& screenshot);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<DesktopCapture> capture;  // watch mode's photos
    FingerIds fingers;
    bool paused = false;
    bool quit = false;
};

}  // namespace app
