#pragma once
// The copies of the save files as the data folder holds them, and the choice of which to load.
//
// One save is a pair: "Load.json" and "Map_Load.json", both carrying the number of the save
// that wrote them (`saveGeneration`). Each save replaces both files, one after the other, and
// every replaced file stays as "<name>.bak". A kill between the two replacements therefore
// leaves the new player file beside the previous map file; their numbers differ, and the
// previous save is still whole in "Load.json.bak" and "Map_Load.json". So the loader takes the
// newest save that both files hold a sound copy of, a file before its backup; only when no
// save is whole does it take each file's best copy on its own. Files without the number (from
// before it existed) count as save 0.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/MapData.h"
#include "economy/PlayerData.h"
#include "engine/Files.h"

namespace save_files {

using Json = nlohmann::ordered_json;

// One copy of a save file.
struct Copy {
    enum class State {
        Missing,
        Bad,      // unreadable, not JSON, too deep or too big, or not a save at all
        Damaged,  // a save, but some fields are bad (they would take their defaults)
        Sound,
    };
    std::string name;  // in the data folder: "Load.json", "Load.json.bak"
    State state = State::Missing;
    std::string reason;  // Bad, Damaged: what is wrong, for a log line
    Json json;           // Damaged, Sound
    std::int64_t generation = 0;

    bool Usable() const { return state == State::Damaged || state == State::Sound; }
    bool IsSound() const { return state == State::Sound; }
};

// What a record type needs checked: whether the JSON is a save of it at all, and what is wrong
// with its fields.
struct RecordKind {
    std::function<bool(const Json&)> looksLikeSave;
    std::function<std::vector<std::string>(const Json&)> problemsOf;
};

// The player record (missing members from `defaults`) and the map record.
RecordKind PlayerKind(const PlayerData& defaults);
RecordKind MapKind();

Copy ReadCopy(const engine::DataFolder& folder, const std::string& name, const RecordKind& kind);
// The same for text already read.
Copy ParseCopy(const std::string& name, const std::string& text, const RecordKind& kind);

// A file and its backup, in that order.
using Copies = std::vector<Copy>;

struct Choice {
    const Copy* player = nullptr;  // nullptr: no usable copy (the record starts anew)
    const Copy* map = nullptr;
    bool whole = false;  // both copies sound and of the same save
};

// The files' own save when both are sound and of one save; else the newest save both files
// hold sound copies of; else each file's best copy on its own (sound before damaged, the file
// before its backup).
Choice Choose(const Copies& players, const Copies& maps);
// The best copy of one file on its own, preferring a sound one of save `generation`.
const Copy* BestCopy(const Copies& copies, std::int64_t generation = -1);

}  // namespace save_files
