// main() of the browser build. The page passes its query as flags (?seed=1&autoplay ->
// --seed 1 --autoplay); the save folder is read back from IndexedDB before the game starts,
// and the browser then calls one frame per animation frame.

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/Options.h"
#include "app/web/WebApp.h"
#include "economy/LoadManager.h"
#include "economy/PlayerData.h"
#include "economy/scene/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/web/NavigationWeb.h"
#include "engine/web/WebStorage.h"
#include "production/Builder.h"
#include "ui/TitleEffect.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kSaveFolder = "/save";
app::Options options;

void StartWhenStored(bool) {
    try {
        if (!app::WebApp::Start(options)) std::fprintf(stderr, "island_village: the game cannot start here\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "island_village: %s\n", error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::ParseOptions({argv + 1, argv + argc});
    if (!parsed.ok()) std::fprintf(stderr, "island_village: %s (the page's flags are ignored)\n", parsed.error.c_str());
    if (parsed.ok()) options = parsed.options;
    options.dataDir = kSaveFolder;
    engine::web::MountPersistentFolder(kSaveFolder, &StartWhenStored);
    return 0;  // the page goes on; the game starts once the saves are read
}

// What the page (and its end-to-end test) may ask of the running game.
extern "C" {

// The page is hidden (1) or shown again (0); the page's own pagehide calls it too.
EMSCRIPTEN_KEEPALIVE void island_web_pause(int hidden) {
    if (auto* app = app::WebApp::Current()) app->SetPaused(hidden != 0);
}

// The player's gold as plain digits and, after a tab, the HUD's counter as shown: "123\t123".
EMSCRIPTEN_KEEPALIVE const char* island_web_gold() {
    static std::string text;
    text.clear();
    if (LoadManager::instance) text = LoadManager::instance->player.resource.current_Gold.ToString();
    text += '\t';
    if (UIManager::instance && UIManager::instance->resource_UI.current_Gold)
        text += UIManager::instance->resource_UI.current_Gold->text;
    return text.c_str();
}

// The title: 0 gone, 1 on screen, 2 on screen and waiting for its tap.
EMSCRIPTEN_KEEPALIVE int island_web_title() {
    if (!TitleEffect::current) return 0;
    return TitleEffect::current->AcceptsTap() ? 2 : 1;
}

// Where a full house (one collected by hand) can be tapped, in the canvas's CSS pixels from
// its top-left corner, as "x\ty"; empty when none is full and in sight. A test taps it through
// the page's touch events.
EMSCRIPTEN_KEEPALIVE const char* island_web_full_house() {
    static std::string text;
    text.clear();
    if (!GameManager::instance || !app::WebApp::Current()) return text.c_str();
    for (const Builder* house : GameManager::instance->components.getBuilders) {
        if (!house || house->oBJ.autoResource || !house->oBJ.time_Fill || house->oBJ.time_Fill->fillAmount() < 1)
            continue;
        if (auto at = app::Autoplayer::TapPointOf(*house)) {
            const engine::Vector2 css = app::WebApp::Current()->ToCss(*at);
            text = std::to_string(css.x) + "\t" + std::to_string(css.y);
            break;
        }
    }
    return text.c_str();
}

// The frame figures of ?frame-stats so far.
EMSCRIPTEN_KEEPALIVE const char* island_web_frame_stats() {
    static std::string text;
    text = app::WebApp::Current() ? app::WebApp::Current()->FrameStatsReport() : std::string();
    return text.c_str();
}

// The run report so far (?report=page: the JSON --report writes on the desktop), or empty.
EMSCRIPTEN_KEEPALIVE const char* island_web_report() {
    static std::string text;
    text = app::WebApp::Current() ? app::WebApp::Current()->RunReportJson() : std::string();
    return text.c_str();
}

// Where the villagers and workers on a navigation mesh stand, as JSON: [[x, z], ...].
EMSCRIPTEN_KEEPALIVE const char* island_web_walkers() {
    static std::string text;
    text = "[";
    for (const engine::Vector3& p : engine::web::WalkerPositions()) {
        if (text.size() > 1) text += ',';
        text += "[" + std::to_string(p.x) + "," + std::to_string(p.z) + "]";
    }
    text += "]";
    return text.c_str();
}
}
