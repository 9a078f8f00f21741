#pragma once
// The map record (Map_Load.json): the bought islands' economy and the objects saved on the map.
// Every change of an island's economy goes through the operations of MapData::Island.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/Amount.h"
#include "economy/EconomyHooks.h"
#include "economy/PlacedObjects.h"
#include "economy/PlayerData.h"
#include "economy/RecordEvent.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"

struct MapData {
    // Parallel lists indexed by island number, one entry per bought island.
    struct Island {
        std::vector<bool> activity;
        std::vector<std::string> gold;  // yield per cycle, decimal
        std::vector<std::string> cost;  // next upgrade's price, decimal
        std::vector<std::int32_t> level;
        std::vector<std::int32_t> minionCount;
        std::vector<float> resourceTime;  // cycle time in seconds
        std::vector<bool> automatic;
        std::vector<bool> subject;
        std::vector<std::int32_t> bonusGold;     // percent of yield bonuses granted
        std::vector<std::int32_t> CostDiminish;  // percent of cost reductions granted

        // What an operation changed on one island, as its event tells it.
        enum class Change {
            Upgraded,        // level, yield and upgrade cost
            MinionAdded,     // cycle time
            GoldBonus,       // yield
            CostDiminished,  // upgrade cost; the island is automatic now
        };

        // Not saved: the player resource whose gold per second purchases and upgrades recompute.
        // Set by LoadManager.
        PlayerData::Resource* player = nullptr;
        // Not saved: raised after each operation with the island's number (its house listens).
        RecordEvent<int, Change> changed;

        int Count() const { return static_cast<int>(activity.size()); }
        bool Owns(int number) const { return number >= 0 && number < Count(); }

        // Appends the next island from its balance row and recomputes gold per second; false
        // (and nothing changes) when the balance table has no row for it.
        bool Add();
        // One upgrade of island `number`, then gold per second recomputed from scratch.
        void Upgrade(int number);
        // The island's cycle gets one second shorter.
        void AddMinion(int number);
        void GetCharacterGoldBonus(int num, const Amount& amount, std::int32_t persent);
        void GetCharacterCostDiminish(int num, const Amount& amount, std::int32_t persent);
        // second_Gold of `resource` <- sum over islands of yield / trunc(cycle time).
        void RecomputeSeconds(PlayerData::Resource& resource) const;

        // The text a house shows under its name: "MAIN", the yield, "ISLAND INFO".
        static std::string InfoText(int number, const Amount& yield);
    };

    // Objects saved one by one (garbage, placed adornments); the three building_ lists are
    // parallel and an object's index in them is its number.
    struct Building {
        std::vector<engine::Vector3> spawnPosition;  // free spots for new garbage
        std::vector<std::string> building_Type;
        std::vector<engine::Vector3> building_Pos;
        std::vector<engine::Vector3> building_Rot;  // Euler angles in degrees

        EconomyLinks* links = nullptr;  // not saved: the pools removed objects go back to

        int Count() const { return static_cast<int>(building_Type.size()); }

        void Dynamic_Building_Create(const std::string& type, engine::Vector3 pos, engine::Vector3 rot);
        void Dynamic_Building_Translate(int number, engine::Vector3 pos, engine::Vector3 rot);
        // Removes object `number` and frees `freedSpot` for new garbage; false when there is
        // no such object.
        bool RemoveObject(int number, engine::Vector3 freedSpot);

        // Removes object `number`, whose live object is `target`: its spot is free again, it
        // goes back to its pool and the live objects numbered after it move up one. T is the
        // saved object's component (the garbage), with the fields `number` and `isCleaning`.
        // Returns the component, or nullptr (and changes nothing) when `target` has no T.
        template <typename T>
        T* Destroy(engine::GameObject* target, int number);
    };

    Island island;
    Building dynamic_Building;
    // What the player built, kept apart from the garbage above (see PlacedObjects).
    PlacedObjects placed_Object;

    // Not a field of the game: the save that wrote the file (see PlayerData::saveGeneration).
    std::int64_t saveGeneration = 0;

    nlohmann::ordered_json ToJson() const;
    // As PlayerData::FromJson, from the configured default (no islands, no objects). The
    // number of islands is the length of the longest per-island list. A per-island list the
    // file lacks gets a bought island's value for every island, quietly (an older file); a
    // list that is shorter, or an entry that is bad, gets it too and is noted; for gold, cost
    // and resourceTime that value is the island's balance row (so the tables should be loaded).
    // An object of dynamic_Building with a bad or missing entry is left out and noted.
    static MapData FromJson(const nlohmann::ordered_json& json, std::vector<std::string>& problems);
    // Whether the JSON is an object holding any of the record's members.
    static bool LooksLikeSave(const nlohmann::ordered_json& json);
};

template <typename T>
T* MapData::Building::Destroy(engine::GameObject* target, int number) {
    T* component = target ? target->GetComponent<T>() : nullptr;
    if (!component) return nullptr;
    if (!RemoveObject(number, target->transform()->position())) return nullptr;
    if (links && links->pools)
        links->pools->ReturnToObj(target);
    else
        engine::LogError("map objects: no object pool to return " + target->name + " to");
    component->isCleaning = false;
    // Only the first Count() objects found carry numbers; those after the removed one move up.
    int left = Count();
    if (engine::World* world = engine::World::Current()) {
        world->ForEachLiveComponent([&](engine::Component* c) {
            auto* t = dynamic_cast<T*>(c);
            if (!t || left <= 0) return;
            --left;
            if (t->number > number) --t->number;
        });
    }
    return component;
}
