#include "economy/LoadManager.h"

#include <functional>
#include <variant>

#include "economy/CSVReader.h"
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

// A record read from text, or what is wrong with the text.
template <typename Record>
using ParseResult = std::variant<Record, std::string>;

template <typename Record>
ParseResult<Record> ParseRecord(const std::optional<std::string>& text,
                                const std::function<Record(const Json&)>& fromJson) {
    if (!text) return std::string("cannot be read");
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const std::exception& e) {
        return "is not valid JSON (" + std::string(e.what()) + ")";
    }
    Record record;
    try {
        record = fromJson(json);
    } catch (const std::exception& e) {
        return "has a member of the wrong kind (" + std::string(e.what()) + ")";
    }
    if (std::string problem = record.Problem(); !problem.empty()) return problem;
    return record;
}

// The record of `file`, else of its backup; nothing when neither is there (first run) or
// neither is sound, in which case the bad copies have been moved aside.
template <typename Record>
std::optional<Record> ReadRecord(const engine::DataFolder& folder, const std::string& file,
                                 const std::function<Record(const Json&)>& fromJson) {
    const std::string backup = file + ".bak";
    const bool exists = folder.Exists(file);
    if (exists) {
        auto result = ParseRecord(folder.Read(file), fromJson);
        if (auto* record = std::get_if<Record>(&result)) return std::move(*record);
        engine::LogError(folder.PathOf(file).string() + " " + std::get<std::string>(result));
    }
    if (!folder.Exists(backup)) {
        if (exists) {
            auto aside = folder.MoveAside(file);
            engine::LogError("no backup of " + file + "; " +
                             (aside ? "moved it to " + aside->string() + " and " : "") +
                             "starting from a new record");
        }
        return std::nullopt;
    }
    auto result = ParseRecord(folder.Read(backup), fromJson);
    if (auto* record = std::get_if<Record>(&result)) {
        engine::LogError("loading " + file + " from its backup " + folder.PathOf(backup).string());
        if (exists) folder.MoveAside(file);
        return std::move(*record);
    }
    engine::LogError(folder.PathOf(backup).string() + " " + std::get<std::string>(result));
    // Moved aside so that a later save, which copies the new file over the backup, keeps them.
    folder.MoveAside(backup);
    if (exists) folder.MoveAside(file);
    engine::LogError("no sound copy of " + file + "; starting from a new record");
    return std::nullopt;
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
    if (!duplicate) Autosave(engine::Time::deltaTime());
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

void LoadManager::Load_Data() {
    const PlayerData defaults = player;
    auto loaded = ReadRecord<PlayerData>(folder, kPlayerFile,
                                         [&](const Json& j) { return PlayerData::FromJson(j, defaults); });
    if (loaded) {
        player = std::move(*loaded);
        Link();
        if (!IsTableLanguage(player.language)) {
            engine::LogError(std::string(kPlayerFile) + ": unknown language \"" + player.language +
                             "\"; using " + FirstRunLanguage());
            player.language = FirstRunLanguage();
        }
        player.ParseTwins();
    } else {
        // First run: the configured record in the device's language; its amounts are still 0.
        player.language = FirstRunLanguage();
        player.resource.current_Gold = 0;
        player.resource.second_Gold = 0;
        WritePlayer();
    }
    Load_MapData();
}

void LoadManager::Load_MapData() {
    auto loaded = ReadRecord<MapData>(folder, kMapFile, [](const Json& j) { return MapData::FromJson(j); });
    if (loaded) {
        mapData = std::move(*loaded);
        Link();
    } else {
        Save_MapData();
    }
    CSVReader::Enable(player.language);
}

bool LoadManager::WritePlayer() {
    player.RefreshTwins();
    return folder.WriteAtomic(kPlayerFile, player.ToJson().dump(4) + "\n").ok();
}

bool LoadManager::Save_Data() {
    const bool playerSaved = WritePlayer();
    const bool mapSaved = Save_MapData();
    sinceSave = 0;
    return playerSaved && mapSaved;
}

bool LoadManager::Save_MapData() {
    return folder.WriteAtomic(kMapFile, mapData.ToJson().dump(4) + "\n").ok();
}

void LoadManager::Autosave(float dt) {
    if (autosaveSeconds <= 0) return;
    sinceSave += dt;
    if (sinceSave >= autosaveSeconds) Save_Data();
}
