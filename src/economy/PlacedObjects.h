#pragma once
// What the player built in build mode (houses, decorations, road pieces), kept in the map record
// beside the garbage but apart from it: garbage entries are numbered by their place in their
// lists and renumbered on every pickup, and nothing here is ever touched by that.
//
// In Map_Load.json: "placed_Object": [{"type": template path, "pos": {x, y, z}, "rot": {x, y, z}}]
// in the order they were built (road pieces are joined again in that order). A file from before
// build mode has no such member and loads with nothing built.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

struct PlacedObjects {
    struct Entry {
        std::string type;     // the template's resource path
        engine::Vector3 pos;  // world position
        engine::Vector3 rot;  // Euler angles in degrees
        bool operator==(const Entry&) const = default;
    };

    static constexpr const char* kKey = "placed_Object";

    std::vector<Entry> entries;

    std::size_t Count() const { return entries.size(); }
    // How many of one template were built.
    std::size_t CountOf(const std::string& type) const;
    // False (and nothing kept) when the record is full.
    bool Add(const std::string& type, engine::Vector3 pos, engine::Vector3 rot);

    nlohmann::ordered_json ToJson() const;
    // Reads the member; a bad entry is left out and noted in problems.
    static PlacedObjects FromJson(const nlohmann::ordered_json& list, std::vector<std::string>& problems);
};
