#pragma once
// The persistence component, first of the game to run and kept across scene loads. It owns the
// player and map records, reads them at start-up (creating them on the first run), loads the
// tables, and writes the records back when the app is paused or quits and every
// `autosaveSeconds` of play, so that a kill loses at most that much.
//
// Saving costs the frame only a snapshot of the records; a writer thread turns it into text
// and writes both files (see SaveFiles.h for how the pair stays one save). A pause or a quit
// waits for the write. A failing save is logged with the system's reason and announced once
// through `saveFailed` (the HUD tells the player); the files already on disk stay as they were.
//
// Loading takes the newest save both files hold whole. A copy that cannot be read, is not JSON,
// is not a save or holds a value outside its bounds is reported in one line and moved aside
// (never deleted); the backup is used if it is sound. With no sound copy left, a damaged file
// still gives its sound fields and only the bad ones take their defaults. Members an older
// file lacks keep their defaults; unknown members are ignored.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "economy/EconomyHooks.h"
#include "economy/GameEvents.h"
#include "economy/MapData.h"
#include "economy/PlayerData.h"
#include "economy/StartupSteps.h"
#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/Files.h"

class MainQuest;

class LoadManager : public engine::Component {
public:
    static inline LoadManager* instance = nullptr;
    static constexpr const char* kPlayerFile = "Load.json";
    static constexpr const char* kMapFile = "Map_Load.json";
    // Stored setting: seconds of play between autosaves (0 or less: only on pause and quit).
    static constexpr const char* kAutosaveSetting = "Autosave_Seconds";

    MainQuest* mainQuest = nullptr;  // the quest chain, set by the content
    PlayerData player = DefaultPlayer();
    MapData mapData;
    // What the records and pools ask of the layers above; the HUD and the pools fill their slot.
    EconomyLinks links;
    // The start-up steps of the subsystems above, which the game manager runs in its order.
    StartupSteps startup;
    // What the game manager's counting hooks raise for the quest chain.
    GameEvents events;
    float autosaveSeconds = 30;
    // Raised on the main thread when saving stops working (the first failing save after a
    // good one, or the first save of all), with the reason. Saves go on being tried.
    engine::Action<const std::string&> saveFailed;

    // In the game: the engine's data folder and the device's language.
    LoadManager();
    // Tools and tests: any folder and system language, no object model needed.
    LoadManager(engine::DataFolder folder, std::string systemLanguage);
    ~LoadManager() override;

    // The configured starting record: sound and vibration on, 5 tickets (the price of the
    // tutorial's first villager), one empty slot per villager of the shop.
    static PlayerData DefaultPlayer();

    // Registers the single instance, sets 60 frames per second, survives scene loads, loads.
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Reads both files (or their backups) as one save, moves bad copies aside, takes the
    // player record, then Load_MapData. On a first run, or when a backup or a repaired file
    // was used, writes the pair at once so that the folder holds one whole save again.
    void Load_Data();
    // Takes the map record of the save Load_Data chose (alone: the copy of the player's save,
    // else the best one), then loads the tables.
    void Load_MapData();
    // Refreshes the decimal twins and writes Load.json and Map_Load.json as one save, waiting
    // for the writer; false if the write failed (the previous files are then untouched).
    bool Save_Data();
    // Writes Map_Load.json alone, as part of the last save, waiting for the writer.
    bool Save_MapData();
    // Hands a snapshot of both records to the writer thread and returns at once; a snapshot
    // still waiting to be written is replaced by this newer one.
    void QueueSave();
    // Until the writer has written everything queued; then takes its outcomes.
    void WaitForSaves();
    // Counts seconds of play and queues a save once `autosaveSeconds` have passed since the
    // last one.
    void Autosave(float dt);
    // Whether the last save failed.
    bool SavingFails() const { return savingFails; }

    const engine::DataFolder& Folder() const { return folder; }

private:
    struct PendingMap;

    void Link();
    std::string SystemLanguage() const;
    std::string FirstRunLanguage() const;
    engine::FileWriter& Writer();
    // Records what the writer finished: the save number written, failures told once.
    void TakeSaveOutcomes();
    void TakePlayer(const PlayerData* loaded);

    engine::DataFolder folder;
    std::optional<std::string> systemLanguage;  // set: a test's; empty: ask the platform
    std::unique_ptr<engine::FileWriter> writer;
    std::map<std::uint64_t, std::int64_t> queuedGenerations;  // writer job -> save number
    std::int64_t lastGeneration = 0;                          // the newest save queued or found
    std::int64_t writtenGeneration = 0;                       // the save the files hold
    std::unique_ptr<PendingMap> pendingMap;                   // Load_Data's choice for Load_MapData
    bool savingFails = false;
    bool rewriteAfterLoad = false;
    float sinceSave = 0;
    bool duplicate = false;
};
