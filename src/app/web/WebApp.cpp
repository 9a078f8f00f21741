#include "app/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "app/Autoplayer.h"
#include "app/BackKey.h"
#include "app/Game.h"
#include "app/PlayReport.h"
#include "app/WindowReaction.h"
#include "app/web/OpenAlAudioBackend.h"
#include "content/sprites/GameSprites.h"
#include "content/villagers/VillagerPortraits.h"
#include "economy/LoadManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "render/Renderer.h"

namespace app {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxFrameSeconds = 0.1;  // a long stall must not throw the game forward
// Past two pixels a CSS pixel the picture gains little and a phone's GPU pays a lot.
constexpr double kMaxPixelRatio = 2;

WebApp* current = nullptr;

// clang-format off
// The page shows its loading bar until the first frame is drawn.
EM_JS(void, island_first_frame_shown, (), {
    if (Module.onIslandFirstFrame) Module.onIslandFirstFrame();
});
// clang-format on

}  // namespace

WebApp* WebApp::Current() {
    return current;
}

WebApp* WebApp::Start(const Options& options) {
    static WebApp app;
    current = &app;
    if (!app.OpenContext()) return nullptr;
    content::RegisterGameSprites();  // the renderer paints the pictures as it starts
    content::villagers::RegisterVillagerPortraits();
    app.renderer = std::make_unique<render::Renderer>();
    if (!app.renderer->Ready()) {
        std::fprintf(stderr, "island_village: the renderer could not start (the lines above say why)\n");
        return nullptr;
    }
    if (options.frameStats) app.renderer->EnableFrameStats();
    app.game = StartGame(options, app.drawable.width, app.drawable.height);
    app.game->audio().SetBackend(OpenAlAudioBackend::OpenOrNull());
    app.AddAgents(options);
    app.ListenToThePage();
    emscripten_set_main_loop_arg(&WebApp::FrameThunk, &app, 0, false);
    return &app;
}

bool WebApp::OpenContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = true;  // the sea reads the alpha the shallows leave
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    FitCanvas();
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "island_village: this browser has no WebGL 2\n");
        return false;
    }
    return true;
}

Size WebApp::CanvasCssSize() const {
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

// The canvas's pixels follow its size on the page, at the screen's density.
void WebApp::FitCanvas() {
    cssToPixels = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const Size css = CanvasCssSize();
    drawable = {std::max(1, static_cast<int>(std::lround(css.width * cssToPixels))),
                std::max(1, static_cast<int>(std::lround(css.height * cssToPixels)))};
    emscripten_set_canvas_element_size(kCanvas, drawable.width, drawable.height);
    if (game) engine::Screen::SetSize(drawable.width, drawable.height);
}

// A point on the canvas in CSS pixels (origin top-left) as engine pixels (origin bottom-left).
engine::Vector2 WebApp::ToScreen(double cssX, double cssY) const {
    return {static_cast<float>(cssX * cssToPixels), static_cast<float>(drawable.height - cssY * cssToPixels)};
}

engine::Vector2 WebApp::ToCss(engine::Vector2 screen) const {
    return {static_cast<float>(screen.x / cssToPixels), static_cast<float>((drawable.height - screen.y) / cssToPixels)};
}

void WebApp::ListenToThePage() {
    emscripten_set_touchstart_callback(kCanvas, this, false, &WebApp::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, false, &WebApp::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, false, &WebApp::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, false, &WebApp::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, false, &WebApp::OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, false, &WebApp::OnMouse);
    // Released outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebApp::OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, false, &WebApp::OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebApp::OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebApp::OnResize);
    emscripten_set_visibilitychange_callback(this, false, &WebApp::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebApp::OnBlur);
}

void WebApp::FrameThunk(void* app) {
    static_cast<WebApp*>(app)->Frame();
}

void WebApp::Frame() {
    const double now = emscripten_get_now();
    const double seconds = lastFrameMs > 0 ? (now - lastFrameMs) / 1000.0 : 1.0 / 60.0;
    lastFrameMs = now;
    if (paused) return;
    const double tickStart = emscripten_get_now();
    for (auto& agent : agents) agent->BeforeFrame(*game);
    game->Tick(static_cast<float>(std::min(seconds, kMaxFrameSeconds)));
    for (auto& agent : agents) agent->AfterFrame(*game);
    if (auto* stats = renderer->frameStats()) stats->AddGameTime((emscripten_get_now() - tickStart) / 1000.0);
    renderer->Draw(*game, drawable.width, drawable.height);
    if (!std::exchange(firstFrameShown, true)) island_first_frame_shown();
}

// The reporter (which keeps the tally the autoplayer counts its taps in) and the autoplayer.
void WebApp::AddAgents(const Options& options) {
    PlayTally* tally = nullptr;
    if (!options.report.empty()) {
        auto kept = std::make_unique<PlayReport>(std::filesystem::path(), options.reportEvery.value_or(kDefaultReportEvery),
                                                 options.seed, options.autoplay, nullptr);
        tally = &kept->tally();
        report = kept.get();
        agents.push_back(std::move(kept));
    }
    if (options.autoplay) agents.push_back(std::make_unique<Autoplayer>(tally));
}

std::string WebApp::RunReportJson() const {
    return report ? report->Json() : std::string();
}

std::string WebApp::FrameStatsReport() {
    auto* stats = renderer ? renderer->frameStats() : nullptr;
    return stats ? stats->Report() : std::string();
}

void WebApp::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    lastFrameMs = 0;  // the time away is not played through on return
    game->Pause(value);
}

int WebApp::OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* app = static_cast<WebApp*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const engine::Vector2 at = app->ToScreen(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            engine::Input::FingerDown(app->fingers.Down(touch.identifier), at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            if (auto id = app->fingers.Find(touch.identifier)) engine::Input::FingerMove(*id, at);
        } else if (auto id = app->fingers.Up(touch.identifier)) {
            engine::Input::FingerUp(*id, at, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
        }
    }
    return true;  // no scrolling, zooming or mouse events made up from the touch
}

int WebApp::OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* app = static_cast<WebApp*>(data);
    // A release is heard on the whole document, whose coordinates are not the canvas's: it
    // ends the press where the pointer last was over the canvas.
    if (type != EMSCRIPTEN_EVENT_MOUSEUP) engine::Input::MouseMove(app->ToScreen(event->targetX, event->targetY));
    // Game mouse buttons: 0 left, 1 right, 2 middle; the page's are 0 left, 1 middle, 2 right.
    static constexpr int kGameButton[] = {0, 2, 1};
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button >= 0 && event->button < 3)
        engine::Input::MouseButton(kGameButton[event->button], type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

int WebApp::OnWheel(int, const EmscriptenWheelEvent* event, void*) {
    // A notch of a wheel is about 100 page pixels, or 3 lines; the engine counts notches.
    const double notches = event->deltaMode == DOM_DELTA_PIXEL ? event->deltaY / 100.0
                           : event->deltaMode == DOM_DELTA_LINE ? event->deltaY / 3.0
                                                                : event->deltaY;
    engine::Input::MouseWheel(static_cast<float>(-notches));
    return true;
}

int WebApp::OnKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat || std::string_view(event->key) != "Escape") return false;
    CloseOpenPanel();
    return true;
}

int WebApp::OnResize(int, const EmscriptenUiEvent*, void* data) {
    static_cast<WebApp*>(data)->FitCanvas();
    return false;
}

int WebApp::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    static_cast<WebApp*>(data)->SetPaused(event->hidden);
    return false;
}

int WebApp::OnBlur(int, const EmscriptenFocusEvent*, void*) {
    // As on the desktop: the game plays on behind other windows, but what it has is saved.
    if (ReactionTo(WindowChange::FocusLost).save && LoadManager::instance) LoadManager::instance->QueueSave();
    return false;
}

}  // namespace app
