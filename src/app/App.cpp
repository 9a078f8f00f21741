#include "app/App.h"

#include <filesystem>
#include <iostream>
#include <utility>

#include "app/Autoplayer.h"
#include "app/DesktopApp.h"
#include "app/audio/SdlAudioBackend.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/LargeBlocks.h"
#include "app/Options.h"
#include "app/PlayReport.h"
#include "content/sprites/GameSprites.h"
#include "content/villagers/VillagerPortraits.h"
#include "economy/BalanceSheet.h"
#include "economy/CSVReader.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "publisher/PublisherSettings.h"

namespace app {

namespace {

void PrintFlagError(const std::string& error) {
    std::cerr << "island_village: " << error << "\n"
              << "Try 'island_village --help' for the flags.\n";
}

// Content that is not a regular file (a directory or a pipe in a table's or a JSON asset's
// place): one line naming it, before a loader would block on the pipe or fail in its stream.
bool ContentFilesAreFiles(const std::filesystem::path& assets) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(assets, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json" && path.extension() != ".csv") continue;
        const fs::file_status status = fs::status(path, ec);
        if (fs::is_regular_file(status)) continue;
        if (fs::is_directory(status)) it.disable_recursion_pending();
        const char* what = fs::is_directory(status) ? "is a directory"
                           : fs::is_fifo(status)    ? "is a pipe, not a file"
                                                    : "is not a regular file";
        std::cerr << "island_village: the content file " << path.string() << " " << what << "\n";
        return false;
    }
    return true;
}

int PrintBalanceSheet(const Options& options) {
    if (options.levels)
        WriteBalanceSheet(std::cout, *options.levels);
    else
        WriteBalanceSheet(std::cout);
    return kExitOk;
}

// The run's agents: the reporter (which keeps the tally the autoplayer counts its taps in) and
// the autoplayer, as asked.
std::vector<std::unique_ptr<RunAgent>> Agents(const Options& options) {
    std::vector<std::unique_ptr<RunAgent>> agents;
    PlayTally* tally = nullptr;
    if (!options.report.empty()) {
        auto report =
            std::make_unique<PlayReport>(options.report, options.reportEvery.value_or(kDefaultReportEvery),
                                         options.seed, options.autoplay, &std::cout);
        tally = &report->tally();
        agents.push_back(std::move(report));
    }
    if (options.autoplay) agents.push_back(std::make_unique<Autoplayer>(tally));
    return agents;
}

// Opens the sound device once the first frame is on the screen: asking the sound server can
// take a tenth of a second, and the game has nothing to play before it is seen.
class AudioAfterFirstFrame : public RunAgent {
public:
    void BeforeFrame(engine::Engine& engine) override {
        if (++frames == 2) engine.audio().SetBackend(SdlAudioBackend::OpenOrNull());
    }

private:
    int frames = 0;
};

// A run whose last save failed has not kept the player's progress: it says so and fails.
int SavedOrFailed(int code, const engine::Engine& engine) {
    if (!engine.data().WritesFailing()) return code;
    std::cerr << "island_village: the game could not be saved in " << engine.data().Root().string()
              << " (the lines above say why)\n";
    return code == kExitOk ? kExitNotSaved : code;
}

int RunHeadless(const Options& options) {
    engine::SetLogQuiet(true);
    auto engine =
        StartGame(options, options.width.value_or(kDefaultWidth), options.height.value_or(kDefaultHeight));
    HeadlessRunner runner(*engine, options.Limit());
    for (auto& agent : Agents(options)) runner.AddAgent(std::move(agent));
    return SavedOrFailed(runner.Run(), *engine);
}

int RunWindowed(const Options& options) {
    WindowOptions window;
    window.size = {options.width.value_or(kDefaultWidth), options.height.value_or(kDefaultHeight)};
    window.fitToDisplay = !options.width && !options.height;
    window.fullscreen = options.fullscreen;
    window.frameStats = options.frameStats;
    content::RegisterGameSprites();  // the renderer paints the pictures as it starts
    content::villagers::RegisterVillagerPortraits();
    auto desktop = DesktopApp::Open(window);
    if (!desktop) return kExitCannotStart;
    // The window may reach the network (the daily report); a headless run only when its
    // settings say so.
    Quillory::NetworkPolicy::SetDefault(true);
    Size drawable = desktop->DrawableSize();
    auto engine = StartGame(options, drawable.width, drawable.height);
    auto agents = Agents(options);
    agents.push_back(std::make_unique<AudioAfterFirstFrame>());
    return SavedOrFailed(desktop->Run(*engine, options.Limit(), options.screenshot, std::move(agents)), *engine);
}

int Run(const Options& options) {
    if (options.help) {
        std::cout << HelpText();
        return kExitOk;
    }
    if (!options.assetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.assetsDir, ec)) {
            PrintFlagError("--assets-dir: no folder '" + options.assetsDir.string() + "'");
            return kExitBadFlags;
        }
        CSVReader::SetAssetsFolder(options.assetsDir);
    }
    if (!ContentFilesAreFiles(CSVReader::AssetsFolder())) return kExitCannotStart;
    if (options.economy) return PrintBalanceSheet(options);
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    ReturnLargeBlocksWhenFreed();
    ParsedOptions parsed = ParseOptions(args);
    if (!parsed.ok()) {
        PrintFlagError(parsed.error);
        return kExitBadFlags;
    }
    // Broken content stops the game at load, loudly, with the table, row and key named.
    try {
        return Run(parsed.options);
    } catch (const ContentError& error) {
        std::cerr << "island_village: " << error.what() << "\n";
        return kExitCannotStart;
    } catch (const std::exception& error) {
        // Anything else that gets this far still ends the game with one line, not an abort.
        std::cerr << "island_village: " << error.what() << "\n";
        return kExitCannotStart;
    }
}

}  // namespace app
