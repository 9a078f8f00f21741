/*
 * Opens the game's window and runs the game in it until something ends the run. Open sets up SDL,
 * the window, the GL context and the renderer in that order, since each needs the one before, and
 * the destructor takes them down again. Run repeats one cycle: handle events, tick the engine
 * between the agents' hooks, draw, then wait for the next frame. The event handlers steer that
 * loop through the paused and quit flags, and pass pointer input on to engine::Input.
 */
#include "app/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/BackKey.h"
#include "app/DesktopCapture.h"
#include "app/PictureFolder.h"
#include "app/Haptics.h"
#include "app/WindowReaction.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kMaxFrameSeconds = 0.1f;  // a long stall must not throw the game forward
// The same step as HeadlessRunner::kStep, so a bounded run in a window advances the game as a
// headless one does.
constexpr float kScriptedStep = 1.f / 60.f;
constexpr int kWindowFrameMargin = 64;    // title bar and borders the usable area must also hold

void PrintFailure(const std::string& what) {
    std::fprintf(stderr, "island_village: %s\n", what.c_str());
}

// A variable that is set but empty counts as missing. Open asks this before SDL_Init, so a Unix
// machine with neither variable gets the hint at once; on other platforms SDL_Init alone decides.
bool DisplayNamed() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(var); value && *value) return true;
    return false;
#else
    return true;
#endif
}

// SDL applies these attributes to windows and contexts created afterwards, so this must run after
// SDL_Init and before SDL_CreateWindow. The phone and browser builds ask for OpenGL ES 3.0, the
// others for 3.3 core.
void RequestGlContext() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);  // the sea lies over the shallows by the alpha they leave
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Keeps the wanted size when fitting is off or the first display's bounds cannot be read. A usable
// height of 1080 leaves 1016 for the window's content.
Size WindowSize(const WindowOptions& options) {
    SDL_Rect usable;
    if (!options.fitToDisplay || SDL_GetDisplayUsableBounds(0, &usable) != 0) return options.size;
    return FitToDisplay(options.size, {usable.w, usable.h - kWindowFrameMargin});
}

// Game mouse buttons: 0 left, 1 right, 2 middle.
int GameButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Holds frames to the engine's target rate; vsync alone may already hold them there.
class FramePacer {
public:
    // Sleeps until a deadline that moves on by one period per call, so the time a frame took comes
    // off its wait: at 60 frames per second the period is about 16.7 ms, and a frame of 10 ms
    // leaves about 6.7 ms. A rate of zero or less means no waiting.
    void Wait(int framesPerSecond) {
        if (framesPerSecond <= 0) return;
        auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
        auto now = Clock::now();
        next += period;
        // More than a frame late: start the schedule again instead of rushing to catch up.
        if (next < now - period) next = now;
        // A deadline already past returns at once, so a delay of up to one period is made up by
        // the frames that follow.
        std::this_thread::sleep_until(next);
    }

private:
    // Begins at the clock's epoch, so the first Wait normally finds it long past and resets it to
    // now.
    Clock::time_point next;
};

}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::Open(const WindowOptions& options) {
    if (!DisplayNamed() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s\n", kNoDisplayHint);
        return nullptr;
    }
    // Store links open in the desktop's browser; the engine has checked they are http(s).
    engine::Platform::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    // Success is not needed: with no usable motor the settings popup's pulse is left as it was.
    StartHaptics();
    RequestGlContext();
    Size size = WindowSize(options);
    // High-DPI windows can have more pixels than their size in points, which is why sizes for
    // drawing come from DrawableSize and pointer positions are converted.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Island Village", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (!window) {
        PrintFailure(std::string("cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    // SDL also makes the new context current, which the swap interval and the renderer below rely
    // on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        PrintFailure(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);

    std::unique_ptr<DesktopApp> app(new DesktopApp(window, context));
    if (!app->renderer->Ready()) {
        PrintFailure("the renderer could not start (the lines above say why)");
        // The app object owns the window and context by now, so its destructor does the cleaning
        // up that the earlier failures do by hand.
        return nullptr;
    }
    if (options.frameStats) app->renderer->EnableFrameStats();
    app->capture = std::make_unique<DesktopCapture>(PhotoFolder(DesktopDirs::FromEnvironment()));
    // A borrowed pointer: the app keeps ownership and the destructor clears it.
    WatchMode::capture = app->capture.get();
    return app;
}

DesktopApp::DesktopApp(SDL_Window* window_, void* context_)
    : window(window_), context(context_), renderer(std::make_unique<render::Renderer>()) {
    Size drawable = DrawableSize();
    engine::Screen::SetSize(drawable.width, drawable.height);
}

DesktopApp::~DesktopApp() {
    // Cleared before the capture is destroyed, and only if it still points at this app's own, so
    // another capture registered since stays in place.
    if (WatchMode::capture == capture.get()) WatchMode::capture = nullptr;
    // Waits for photos still being written, and drops the preview's texture while the GL context
    // exists.
    capture.reset();
    renderer.reset();  // its GL objects go while the context is still there
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    StopHaptics();
    SDL_Quit();
}

Size DesktopApp::DrawableSize() const {
    Size size;
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    return size;
}

// A bounded run takes fixed steps, ignores the pause and skips the pacer; an unbounded one follows
// the real clock.
int DesktopApp::Run(engine::Engine& engine, const RunLimit& limit, const std::filesystem::path& screenshot,
                    std::vector<std::unique_ptr<RunAgent>> agents) {
    FramePacer pacer;
    auto last = Clock::now();
    int exitCode = 0;
    while (!quit && !engine.QuitRequested()) {
        SDL_Event event;
        // Paused, the game holds still as on a phone in the background; a scripted run never
        // waits, so it always ends when told.
        if (paused && !limit.Bounded() && SDL_WaitEventTimeout(&event, 250)) HandleEvent(engine, event);
        while (SDL_PollEvent(&event)) HandleEvent(engine, event);
        auto now = Clock::now();
        // A scripted run steps the clock like the headless runner, so frame N always shows
        // the same moment of the game (screenshots, tests).
        float dt = limit.Bounded() ? kScriptedStep
                                   : std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
        // Moved on in paused turns too, so time spent away does not pile up: after a resume dt
        // covers just the last turn, and at most 0.1 s of it.
        last = now;
        if (quit) break;
        if (paused && !limit.Bounded()) continue;

        // The agents' hooks count as game time in the statistics; drawing does not.
        auto tickStart = Clock::now();
        for (auto& agent : agents) agent->BeforeFrame(engine);
        engine.Tick(dt);
        for (auto& agent : agents) agent->AfterFrame(engine);
        if (auto* stats = renderer->frameStats())
            stats->AddGameTime(std::chrono::duration<double>(Clock::now() - tickStart).count());
        // Decided before drawing, because the screenshot has to be read while that frame is being
        // drawn; other frames pass an empty path.
        bool lastFrame = limit.Reached(engine::Time::frameCount(), engine::Time::time());
        if (!DrawFrame(engine, lastFrame ? screenshot : std::filesystem::path{})) exitCode = 1;
        if (lastFrame) break;
        if (!limit.Bounded()) pacer.Wait(engine::Time::targetFrameRate());
    }
    // Agents finish before the shutdown, while the engine can still be read, and each gets its
    // call even after another failed. A failed screenshot's 1 stands; otherwise the first non-zero
    // code wins.
    for (auto& agent : agents)
        if (int code = agent->Finish(engine); code != 0 && exitCode == 0) exitCode = code;
    if (auto* stats = renderer->frameStats()) std::fputs(stats->Report().c_str(), stdout);
    engine.Shutdown();
    return exitCode;
}

// Returns false only when a wanted screenshot could not be written. A minimised window skips
// drawing, unless a screenshot is due.
bool DesktopApp::DrawFrame(engine::Engine& engine, const std::filesystem::path& screenshot) {
    bool minimised = SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED;
    if (minimised && screenshot.empty()) return true;
    Size drawable = DrawableSize();
    renderer->Draw(engine, drawable.width, drawable.height);
    // AfterDraw reads the waiting photos first and paints the preview second, so a photo lacks the
    // preview while the screenshot below includes it.
    if (capture) capture->AfterDraw(drawable.width, drawable.height);
    bool ok = true;
    if (!screenshot.empty())
        ok = render::WritePng(screenshot, render::CaptureFrame(drawable.width, drawable.height));
    // Comes after both reads, since the back buffer's contents are undefined once swapped.
    SDL_GL_SwapWindow(window);
    return ok;
}

void DesktopApp::HandleEvent(engine::Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(engine, event);
            break;
        // These skip React and set the pause directly; SetPaused ignores a repeat, so a window
        // event asking for the same state changes nothing.
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(engine, false);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            bool altEnter = key.scancode == SDL_SCANCODE_RETURN && (key.mod & KMOD_ALT);
            // Key repeats are ignored here and below, or a held F11 would flip the window back and
            // forth and a held Escape would close one panel after another.
            if ((key.scancode == SDL_SCANCODE_F11 || altEnter) && !event.key.repeat) ToggleFullscreen();
            bool back = key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK;
            if (back && !event.key.repeat) CloseOpenPanel();
            break;
        }
        default:
            FeedPointer(event);
            break;
    }
}

void DesktopApp::HandleWindowEvent(engine::Engine& engine, const SDL_Event& event) {
    switch (event.window.event) {
        // SDL sends this for changes made by the program as well as by the user, so
        // ToggleFullscreen needs no size update of its own. The event carries points, hence the
        // query for pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Size drawable = DrawableSize();
            engine::Screen::SetSize(drawable.width, drawable.height);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            React(engine, WindowChange::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            React(engine, WindowChange::FocusGained);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            React(engine, WindowChange::Minimised);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            React(engine, WindowChange::Hidden);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            React(engine, WindowChange::Restored);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            React(engine, WindowChange::Shown);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Paused frames are not drawn by the loop; a window uncovered meanwhile needs one.
            if (paused) DrawFrame(engine, {});
            break;
        default:
            break;
    }
}

// SDL can turn touches into mouse events and the mouse into touches; dropping the made-up ones
// keeps one press from counting twice.
void DesktopApp::FeedPointer(const SDL_Event& event) {
    // The local window is a size in points and hides the member of that name, hence this->window
    // below.
    Size window{}, drawable = DrawableSize();
    SDL_GetWindowSize(this->window, &window.width, &window.height);
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger events carry it
            engine::Input::MouseMove(WindowToScreen(event.motion.x, event.motion.y, window, drawable));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            // The pointer moves first, so the press or release lands where it happened and not at
            // the last motion's position.
            engine::Input::MouseMove(WindowToScreen(event.button.x, event.button.y, window, drawable));
            engine::Input::MouseButton(GameButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            float delta = event.wheel.preciseY;
            // A flipped wheel reports its values reversed: -1.5 becomes 1.5 again.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            engine::Input::MouseWheel(delta);
            break;
        }
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse events carry it
            engine::Input::FingerDown(fingers.Down(event.tfinger.fingerId),
                                      FingerToScreen(event.tfinger.x, event.tfinger.y, drawable));
            break;
        case SDL_FINGERMOTION:
            // No test for mouse-made touches is needed here or on lifting: Down never registered
            // them, so they have no id.
            if (auto id = fingers.Find(event.tfinger.fingerId))
                engine::Input::FingerMove(*id, FingerToScreen(event.tfinger.x, event.tfinger.y, drawable));
            break;
        case SDL_FINGERUP:
            if (auto id = fingers.Up(event.tfinger.fingerId))
                engine::Input::FingerUp(*id, FingerToScreen(event.tfinger.x, event.tfinger.y, drawable));
            break;
        default:
            break;
    }
}

// An empty reaction.paused leaves the pause as it is, which differs from false, which resumes.
// Without a LoadManager the save is skipped.
void DesktopApp::React(engine::Engine& engine, WindowChange change) {
    const WindowReaction reaction = ReactionTo(change);
    if (reaction.save && LoadManager::instance) LoadManager::instance->QueueSave();
    if (reaction.paused) SetPaused(engine, *reaction.paused);
}

// Tells the engine only about real changes, however many events ask for the same state in a row.
void DesktopApp::SetPaused(engine::Engine& engine, bool value) {
    if (paused == value) return;
    paused = value;
    engine.Pause(value);
}

// Asks SDL for the current state instead of keeping a flag, so a failed switch cannot leave the
// two out of step.
void DesktopApp::ToggleFullscreen() {
    bool fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::LogWarning(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

}  // namespace app
