#pragma once
// The persistence component, first of the game to run and kept across scene loads. It owns the
// player and map records, reads them at start-up (creating them on the first run), loads the
// tables, and writes the records back when the app is paused or quits and every
// `autosaveSeconds` of play, so that a kill loses at most that much.
//
// Saves are atomic and keep the previous file as "<name>.bak". A file that cannot be read,
// is not JSON or holds decimal texts that are not integers is reported; the backup is used if
// it is sound, otherwise the bad file is moved aside (never deleted) and the game starts from
// the defaults. Members an older file lacks keep their defaults; unknown members are ignored.

#include <optional>
#include <string>

#include "economy/EconomyHooks.h"
#include "economy/GameEvents.h"
#include "economy/MapData.h"
#include "economy/StartupSteps.h"
#include "economy/PlayerData.h"
#include "engine/Component.h"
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

    void Load_Data();
    void Load_MapData();
    // Refreshes the decimal twins, writes Load.json, then Map_Load.json; false if a write failed
    // (the previous files are then untouched).
    bool Save_Data();
    bool Save_MapData();
    // Counts seconds of play and saves once `autosaveSeconds` have passed since the last save.
    void Autosave(float dt);

    const engine::DataFolder& Folder() const { return folder; }

private:
    void Link();
    bool WritePlayer();
    std::string SystemLanguage() const;
    std::string FirstRunLanguage() const;

    engine::DataFolder folder;
    std::optional<std::string> systemLanguage;  // set: a test's; empty: ask the platform
    float sinceSave = 0;
    bool duplicate = false;
};
