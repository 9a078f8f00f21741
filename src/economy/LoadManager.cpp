#include "economy/LoadManager.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "economy/CSVReader.h"
#include "economy/JsonFields.h"
#include "economy/SaveFiles.h"
#include "economy/TableContent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/Time.h"

using Json = nlohmann::ordered_json;

namespace {

engine::DataFolder EngineFolder() {
    if (engine::Engine* e = engine::Engine::Current()) return e->data();
    engine::LogError("LoadManager: no engine is running; saving in the default data folder");
    return engine::DataFolder(engine::DataFolder::DefaultRoot("island-village"));
}

using save_files::Copies;
using save_files::Copy;
using save_files::MapKind;
using save_files::PlayerKind;

Copies ReadCopies(const engine::DataFolder& folder, const std::string& file,
                  const save_files::RecordKind& kind) {
    return {save_files::ReadCopy(folder, file, kind), save_files::ReadCopy(folder, file + ".bak", kind)};
}

bool AllMissing(const Copies& copies) {
    for (const Copy& c : copies)
        if (c.state != Copy::State::Missing) return false;
    return true;
}

std::int64_t NewestGeneration(const Copies& players, const Copies& maps) {
    std::int64_t newest = 0;
    for (const Copies* copies : {&players, &maps})
        for (const Copy& c : *copies) newest = std::max(newest, c.generation);
    return newest;
}

// How a file's copy shows in the line about the pair: its save, or why it has none.
std::string SaveOf(const Copy& copy) {
    switch (copy.state) {
        case Copy::State::Missing:
            return "missing";
        case Copy::State::Sound:
            return "save " + std::to_string(copy.generation);
        default:
            return "bad";
    }
}

// What became of a file whose copies were not all sound, for the end of its first bad line.
std::string Outcome(const Copies& copies, const Copy* chosen) {
    if (!chosen) return "no sound copy is left, so the record starts anew";
    if (chosen->state == Copy::State::Damaged)
        return "no sound copy is left, so " + chosen->name +
               "'s sound fields are kept and its bad ones take their defaults";
    if (chosen == &copies[0]) return {};
    return chosen->name + " is used";
}

// One line per bad copy (what is wrong, where it went, what is used instead); bad copies are
// moved aside, so that no later save replaces them and their bytes stay for whoever looks.
void SetAsideBadCopies(const engine::DataFolder& folder, const Copies& copies, const Copy* chosen) {
    bool outcomeTold = false;
    for (const Copy& copy : copies) {
        if (copy.state != Copy::State::Bad && copy.state != Copy::State::Damaged) continue;
        std::string line = folder.PathOf(copy.name).string() + " " + copy.reason;
        if (auto aside = folder.MoveAside(copy.name)) line += "; set aside as " + aside->string();
        if (std::string outcome = Outcome(copies, chosen); !outcomeTold && !outcome.empty())
            line += "; " + outcome;
        outcomeTold = true;
        engine::LogError(line);
    }
}

// When the newest whole save is not the one the files themselves hold: one line for the pair,
// and the newer file of the broken save moved aside (a later save would otherwise keep it as
// the backup of a save it does not belong to).
void ReportPairFallback(const engine::DataFolder& folder, const Copies& players, const Copies& maps,
                        const save_files::Choice& choice) {
    const Copy& player = players[0];
    const Copy& map = maps[0];
    const auto passedOver = [](const Copy& primary, const Copy* chosen) {
        return chosen != &primary && (primary.IsSound() || primary.state == Copy::State::Missing);
    };
    // A bad file's own line already says which copy stands in for it.
    if (!passedOver(player, choice.player) && !passedOver(map, choice.map)) return;
    std::string line = player.name + " (" + SaveOf(player) + ") and " + map.name + " (" + SaveOf(map) +
                       ") are not one save; loading save " + std::to_string(choice.player->generation) +
                       " from " + choice.player->name + " and " + choice.map->name;
    for (const auto& [copy, chosen] : {std::pair{&player, choice.player}, std::pair{&map, choice.map}}) {
        if (!copy->IsSound() || copy == chosen) continue;
        if (auto aside = folder.MoveAside(copy->name))
            line += "; set aside " + copy->name + " as " + aside->string();
    }
    engine::LogError(line);
}

void ReportUnmatched(const save_files::Choice& choice) {
    if (choice.whole || !choice.player || !choice.map || !choice.player->IsSound() || !choice.map->IsSound())
        return;
    engine::LogError(choice.player->name + " (save " + std::to_string(choice.player->generation) + ") and " +
                     choice.map->name + " (save " + std::to_string(choice.map->generation) +
                     ") are not one save and no whole save is left; each is loaded as it is");
}

void ReportAllMissing(const Copies& copies, const Copies& others) {
    if (AllMissing(copies) && !AllMissing(others))
        engine::LogError(copies[0].name + " and its backup are missing; that record starts anew");
}

bool IsTableLanguage(const std::string& language) {
    return language == "English" || language == "Korean";
}

}  // namespace

LoadManager::LoadManager() : folder(EngineFolder()) {
    Link();
}

LoadManager::LoadManager(engine::DataFolder folder_, std::string systemLanguage_)
    : folder(std::move(folder_)), systemLanguage(std::move(systemLanguage_)) {
    Link();
}

LoadManager::~LoadManager() {
    if (instance == this) instance = nullptr;
}

PlayerData LoadManager::DefaultPlayer() {
    PlayerData p;
    p.language = "English";
    p.sound = true;
    p.vibration = true;
    p.resource.current_Humun = 0;
    p.resource.current_happiness = 0;
    p.resource.ticket = 5;
    p.resource.quest_Currenty = "0";
    p.resource.questLevel = 0;
    p.character.unlockCharacters.assign(table_content::kCharacterCount, "");
    return p;
}

void LoadManager::Link() {
    mapData.island.player = &player.resource;
    mapData.dynamic_Building.links = &links;
}

std::string LoadManager::SystemLanguage() const {
    return systemLanguage ? *systemLanguage : engine::Platform::SystemLanguage();
}

std::string LoadManager::FirstRunLanguage() const {
    return SystemLanguage() == "Korean" ? "Korean" : "English";
}

void LoadManager::Awake() {
    if (instance && instance != this) {
        // The scene holding it was loaded again (a language change): the first one stays.
        duplicate = true;
        engine::GameObject::Destroy(gameObject);
        return;
    }
    instance = this;
    engine::Time::SetTargetFrameRate(60);
    engine::GameObject::DontDestroyOnLoad(gameObject);
    if (engine::Engine* e = engine::Engine::Current()) {
        engine::Settings& settings = e->settings();
        if (settings.HasKey(kAutosaveSetting))
            autosaveSeconds = static_cast<float>(settings.GetInt(kAutosaveSetting, 30));
    }
    Load_Data();
}

void LoadManager::Update() {
    if (duplicate) return;
    TakeSaveOutcomes();
    Autosave(engine::Time::deltaTime());
}

void LoadManager::OnApplicationPause(bool paused) {
    if (paused && !duplicate) Save_Data();
}

void LoadManager::OnApplicationQuit() {
    if (!duplicate) Save_Data();
}

void LoadManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- loading -------------------------------------------------------------------------------

// The map copy Load_Data chose, for Load_MapData to take once the tables are loaded (the
// defaults of a damaged file's bad entries come from them).
struct LoadManager::PendingMap {
    std::optional<Json> json;  // empty: the map starts anew
};

void LoadManager::Load_Data() {
    for (const char* file : {kPlayerFile, kMapFile}) {
        const std::string done = folder.RecoverInterruptedWrite(file);
        if (done.rfind("cannot", 0) == 0)
            engine::LogError(done);
        else if (!done.empty())
            engine::LogInfo(done);
    }
    const PlayerData defaults = player;
    const Copies players = ReadCopies(folder, kPlayerFile, PlayerKind(defaults));
    const Copies maps = ReadCopies(folder, kMapFile, MapKind());
    const save_files::Choice choice = save_files::Choose(players, maps);

    SetAsideBadCopies(folder, players, choice.player);
    SetAsideBadCopies(folder, maps, choice.map);
    if (choice.whole) ReportPairFallback(folder, players, maps, choice);
    ReportUnmatched(choice);
    ReportAllMissing(players, maps);
    ReportAllMissing(maps, players);

    lastGeneration = NewestGeneration(players, maps);
    writtenGeneration = choice.whole ? choice.player->generation : 0;
    // Anything but the files' own whole save (a first run included) is written back at once,
    // so that the folder holds one whole save again.
    rewriteAfterLoad = !(choice.whole && choice.player == &players[0] && choice.map == &maps[0]);

    if (choice.player) {
        std::vector<std::string> ignored;  // reported with the copy
        PlayerData loaded = PlayerData::FromJson(choice.player->json, defaults, ignored);
        TakePlayer(&loaded);
    } else {
        TakePlayer(nullptr);
    }
    pendingMap = std::make_unique<PendingMap>();
    if (choice.map) pendingMap->json = choice.map->json;
    Load_MapData();
    if (std::exchange(rewriteAfterLoad, false)) Save_Data();
}

void LoadManager::TakePlayer(const PlayerData* loaded) {
    if (!loaded) {
        // First run: the configured record in the device's language; its amounts are still 0.
        player.language = FirstRunLanguage();
        player.resource.current_Gold = 0;
        player.resource.second_Gold = 0;
        return;
    }
    player = *loaded;
    Link();
    if (!IsTableLanguage(player.language)) {
        engine::LogError(std::string(kPlayerFile) + ": unknown language " +
                         json_fields::Quote(player.language) + "; using " + FirstRunLanguage());
        player.language = FirstRunLanguage();
    }
    player.ParseTwins();
}

void LoadManager::Load_MapData() {
    if (!pendingMap) {
        // On its own: the map of the player's save if one is whole, else its best copy.
        const Copies maps = ReadCopies(folder, kMapFile, MapKind());
        const Copy* chosen = save_files::BestCopy(maps, player.saveGeneration);
        SetAsideBadCopies(folder, maps, chosen);
        pendingMap = std::make_unique<PendingMap>();
        if (chosen) pendingMap->json = chosen->json;
    }
    const std::unique_ptr<PendingMap> pending = std::move(pendingMap);
    CSVReader::Enable(player.language);
    if (pending->json) {
        std::vector<std::string> ignored;  // reported with the copy
        mapData = MapData::FromJson(*pending->json, ignored);
    } else {
        mapData = MapData{};
    }
    Link();
}

// ---- saving --------------------------------------------------------------------------------

engine::FileWriter& LoadManager::Writer() {
    if (!writer) writer = std::make_unique<engine::FileWriter>(folder);
    return *writer;
}

void LoadManager::QueueSave() {
    sinceSave = 0;
    player.RefreshTwins();
    // The snapshot: plain copies of both records (their listeners stay behind). The writer
    // thread makes the text of the copies and writes it.
    PlayerData playerCopy = player;
    MapData mapCopy = mapData;
    const std::int64_t generation = ++lastGeneration;
    playerCopy.saveGeneration = generation;
    mapCopy.saveGeneration = generation;
    const std::uint64_t job =
        Writer().Submit([p = std::move(playerCopy), m = std::move(mapCopy)]() -> engine::FileWriter::Files {
            return {{kPlayerFile, p.ToJson().dump(4) + "\n"}, {kMapFile, m.ToJson().dump(4) + "\n"}};
        });
    queuedGenerations[job] = generation;
}

void LoadManager::WaitForSaves() {
    if (writer) writer->Wait();
    TakeSaveOutcomes();
}

bool LoadManager::Save_Data() {
    QueueSave();
    WaitForSaves();
    return !savingFails;
}

bool LoadManager::Save_MapData() {
    WaitForSaves();
    MapData mapCopy = mapData;
    mapCopy.saveGeneration = writtenGeneration;
    const std::uint64_t job = Writer().Submit([m = std::move(mapCopy)]() -> engine::FileWriter::Files {
        return {{kMapFile, m.ToJson().dump(4) + "\n"}};
    });
    queuedGenerations[job] = writtenGeneration;
    WaitForSaves();
    return !savingFails;
}

void LoadManager::TakeSaveOutcomes() {
    if (!writer) return;
    for (const engine::FileWriter::Outcome& outcome : writer->TakeOutcomes()) {
        std::int64_t generation = writtenGeneration;
        if (auto queued = queuedGenerations.find(outcome.id); queued != queuedGenerations.end()) {
            generation = queued->second;
            // Jobs a newer snapshot replaced never finish; forget them with this one.
            queuedGenerations.erase(queuedGenerations.begin(), std::next(queued));
        }
        if (!outcome.result.warning.empty()) engine::LogWarning(outcome.result.warning);
        if (outcome.result.ok()) {
            if (savingFails) engine::LogInfo("saving works again");
            savingFails = false;
            writtenGeneration = generation;
            continue;
        }
        engine::LogError("the game could not be saved: " + outcome.result.error);
        if (!savingFails) {
            savingFails = true;
            saveFailed.Invoke(outcome.result.error);
        }
    }
}

void LoadManager::Autosave(float dt) {
    if (autosaveSeconds <= 0) return;
    sinceSave += dt;
    if (sinceSave >= autosaveSeconds) QueueSave();
}
