#include "app/App.h"

#include <filesystem>
#include <iostream>

#include "app/DesktopApp.h"
#include "app/audio/SdlAudioBackend.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "economy/BalanceSheet.h"
#include "economy/CSVReader.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace app {

namespace {

void PrintFlagError(const std::string& error) {
    std::cerr << "island_village: " << error << "\n"
              << "Try 'island_village --help' for the flags.\n";
}

int PrintBalanceSheet(const Options& options) {
    if (options.levels)
        WriteBalanceSheet(std::cout, *options.levels);
    else
        WriteBalanceSheet(std::cout);
    return kExitOk;
}

int RunHeadless(const Options& options) {
    engine::SetLogQuiet(true);
    auto engine =
        StartGame(options, options.width.value_or(kDefaultWidth), options.height.value_or(kDefaultHeight));
    return HeadlessRunner(*engine, options.Limit()).Run();
}

int RunWindowed(const Options& options) {
    WindowOptions window;
    window.size = {options.width.value_or(kDefaultWidth), options.height.value_or(kDefaultHeight)};
    window.fitToDisplay = !options.width && !options.height;
    window.fullscreen = options.fullscreen;
    auto desktop = DesktopApp::Open(window);
    if (!desktop) return kExitCannotStart;
    Size drawable = desktop->DrawableSize();
    auto engine = StartGame(options, drawable.width, drawable.height);
    engine->audio().SetBackend(SdlAudioBackend::OpenOrNull());
    return desktop->Run(*engine, options.Limit(), options.screenshot);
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
    if (options.economy) return PrintBalanceSheet(options);
    return options.headless ? RunHeadless(options) : RunWindowed(options);
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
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
    }
}

}  // namespace app
