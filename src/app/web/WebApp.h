#pragma once
// The browser backend: a WebGL 2 context on the page's canvas, the page's touch, mouse,
// keyboard, resize and visibility events fed to the engine (emscripten's html5.h), and one
// frame of the game for each of the browser's animation frames.

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DesktopGeometry.h"
#include "app/FingerIds.h"
#include "app/Options.h"
#include "app/RunAgent.h"

namespace engine {
class Engine;
}
namespace render {
class Renderer;
}

namespace app {

class PlayReport;

class WebApp {
public:
    // Opens the context on "#canvas" and starts the game (played by the autoplayer when the
    // options say so); null (a line saying why) when the browser has no WebGL 2.
    static WebApp* Start(const Options& options);
    static WebApp* Current();

    // The page was hidden (another tab, the phone's home screen) or shown again: hidden, the
    // game pauses (which saves) and no frame is run until it comes back.
    void SetPaused(bool paused);
    engine::Engine& engine() { return *game; }
    // An engine pixel (origin bottom-left) as a point on the canvas in CSS pixels (top-left).
    engine::Vector2 ToCss(engine::Vector2 screen) const;
    // What the frames cost so far (--frame-stats), or empty.
    std::string FrameStatsReport();
    // The run report so far (--report: the same JSON as the desktop writes), or empty. The
    // page's file system is memory, so nothing is written: the page reads it from here.
    std::string RunReportJson() const;

private:
    WebApp() = default;
    bool OpenContext();
    void ListenToThePage();
    void Frame();
    Size CanvasCssSize() const;
    void FitCanvas();
    void AddAgents(const Options& options);
    engine::Vector2 ToScreen(double cssX, double cssY) const;

    static void FrameThunk(void* app);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* app);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* app);
    static int OnWheel(int type, const EmscriptenWheelEvent* event, void* app);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* app);
    static int OnResize(int type, const EmscriptenUiEvent* event, void* app);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* app);
    static int OnBlur(int type, const EmscriptenFocusEvent* event, void* app);

    std::unique_ptr<engine::Engine> game;
    std::unique_ptr<render::Renderer> renderer;
    std::vector<std::unique_ptr<RunAgent>> agents;
    const PlayReport* report = nullptr;  // among the agents, with --report
    FingerIds fingers;
    Size drawable;
    double cssToPixels = 1;
    double lastFrameMs = 0;
    bool paused = false;
    bool firstFrameShown = false;
};

}  // namespace app
