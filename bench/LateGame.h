#pragma once
// The late game both frame benchmarks start from: all five islands owned at level 60 with five
// minions each (25 workers), the tutorial done, written as a save into a fresh data folder so that the houses'
// level stages are merged as on any load, then played past the title by the autoplayer.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Autoplayer.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/RunLimit.h"
#include "economy/LoadManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace late_game {

inline constexpr int kIslands = 5;
inline constexpr int kLevel = 60;
inline constexpr int kMinions = 5;     // 25 workers walking and working
inline constexpr double kWarmUp = 15;  // splash, loading, title and settling in

// A temporary folder of this process's own (two benchmarks may run at once), gone at exit.
inline std::filesystem::path OwnFolder(const std::string& name) {
    struct Folders {
        std::vector<std::filesystem::path> made;
        ~Folders() {
            std::error_code ignored;
            for (const auto& folder : made) std::filesystem::remove_all(folder, ignored);
        }
    };
    static Folders folders;
    auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    folders.made.push_back(folder);
    return folder;
}

// The save, in a temporary folder named after `name`; `characters` are the villagers bought.
inline std::filesystem::path Save(const std::string& name, const std::vector<std::string>& characters = {}) {
    auto folder = OwnFolder(name);
    engine::Engine engine(engine::EngineOptions{folder / "engine", 1});
    auto* records = engine::GameObject::Create("LoadManager")
                        ->AddComponent<LoadManager>(engine::DataFolder(folder / "data"), "English");
    MapData::Island& islands = records->mapData.island;
    for (int i = 0; i < kIslands; ++i) {
        islands.Add();
        for (int level = 1; level < kLevel; ++level) islands.Upgrade(i);
        islands.minionCount[static_cast<std::size_t>(i)] = kMinions;
    }
    if (!characters.empty()) records->player.character.unlockCharacters = characters;
    records->Save_Data();
    // A late game is long past the tutorial, whose guides would otherwise lead the autoplayer.
    std::ofstream(folder / "data" / "settings.json") << R"({"Tutorial_Clear": 1})";
    return folder / "data";
}

// The game started on that save with the autoplayer, run through its warm-up.
struct Run {
    std::unique_ptr<engine::Engine> game;
    std::unique_ptr<app::HeadlessRunner> runner;
};
inline Run Start(const std::filesystem::path& dataDir) {
    app::Options options;
    options.dataDir = dataDir;
    options.seed = 42;
    Run run;
    run.game = app::StartGame(options, 1080, 1920);
    run.runner = std::make_unique<app::HeadlessRunner>(*run.game, app::RunLimit{});
    run.runner->AddAgent(std::make_unique<app::Autoplayer>());
    while (engine::Time::time() < kWarmUp) run.runner->Step();
    return run;
}

}  // namespace late_game
