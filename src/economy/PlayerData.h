#pragma once
// The player record (Load.json): settings, resources, quest progress and bought villagers.
// Gold and gold per second are amounts in memory; the file holds their decimal twins.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/Amount.h"
#include "economy/RecordEvent.h"

struct PlayerData {
    // Every change of gold, gold per second, happiness, tickets or the villager count goes
    // through these operations, and each raises its event once.
    struct Resource {
        Amount current_Gold;
        Amount second_Gold;
        std::int32_t current_Humun = 0;
        std::int32_t current_happiness = 0;
        std::string format_gold = "0";
        std::string format_SecondGold = "0";
        std::int32_t ticket = 0;
        std::string quest_Currenty = "0";
        std::int32_t questLevel = 0;

        // Not saved: raised after each change (the HUD listens).
        RecordEvent<> goldChanged;
        RecordEvent<> secondGoldChanged;
        RecordEvent<> happinessChanged;
        RecordEvent<> ticketChanged;
        RecordEvent<> humunChanged;

        Amount Add_Gold(const Amount& amount);
        // No lower bound: callers check affordability first.
        Amount Subtract_Gold(const Amount& amount);
        // second_Gold + yield / trunc(time). A cycle time below one second cannot be divided
        // by and is reported and left out (nothing changes).
        Amount Add_Seconds(const Amount& yield, float time);
        // The whole gold per second at once (a recomputation over every island).
        void Set_Seconds(const Amount& total);
        // Plain 32-bit arithmetic that wraps like the original's.
        std::int32_t Add_Happiness(std::int32_t n);
        std::int32_t Subtract_Happiness(std::int32_t n);
        std::int32_t Add_Ticket(std::int32_t n);
        // One more villager; returns the new count as text.
        std::string CurrentyHuman();
        std::string CurrentyCheck() const { return quest_Currenty; }
    };

    struct Character {
        // One slot per villager of the character shop, in shop order; "" until bought.
        std::vector<std::string> unlockCharacters;
    };

    std::string language = "English";
    bool sound = true;
    bool vibration = true;
    Resource resource;
    Character character;
    // Not a field of the game: which save wrote the file. Both files of one save carry the
    // same number, so that a player file and a map file from different saves are told apart.
    std::int64_t saveGeneration = 0;

    // The file form, members in field order (the save's number last); the amounts themselves
    // are not written.
    nlohmann::ordered_json ToJson() const;
    // Reads a file's JSON. A member the file lacks keeps its value from `defaults`; one of the
    // wrong kind or outside its bounds (SaveLimits.h) keeps it too and is noted in `problems`;
    // members it does not know are ignored. Never throws.
    static PlayerData FromJson(const nlohmann::ordered_json& json, const PlayerData& defaults,
                               std::vector<std::string>& problems);
    // Whether the JSON is an object holding any of the record's members: "{}" or another
    // program's file is no save, even though it parses.
    static bool LooksLikeSave(const nlohmann::ordered_json& json);

    // The twins, refreshed before every save and parsed after every load.
    void RefreshTwins();
    void ParseTwins();
};
