/*
 * Keeps the list of built objects and converts it to and from JSON. Add appends until the list
 * reaches its limit, and ToJson writes the entries in list order. FromJson passes each element
 * through ReadEntry and keeps those that read soundly, in the same order. What is wrong with the
 * data is gathered as text for the caller and does not stop the load.
 */
#include "economy/PlacedObjects.h"

#include <algorithm>

#include "economy/JsonFields.h"
#include "economy/SaveLimits.h"
#include "engine/Log.h"

using json_fields::Json;

std::size_t PlacedObjects::CountOf(const std::string& type) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; }));
}

// The limit is the one FromJson checks. A list grown past kMaxObjects would be turned down whole
// at the next load, so the new object is refused here instead.
bool PlacedObjects::Add(const std::string& type, engine::Vector3 pos, engine::Vector3 rot) {
    if (entries.size() >= save_limits::kMaxObjects) {
        engine::LogError("build mode: " + std::to_string(entries.size()) +
                         " objects built, no room to keep " + type);
        return false;
    }
    entries.push_back({type, pos, rot});
    return true;
}

Json PlacedObjects::ToJson() const {
    Json list = Json::array();
    for (const Entry& e : entries)
        list.push_back(
            Json{{"type", e.type}, {"pos", json_fields::ToJson(e.pos)}, {"rot", json_fields::ToJson(e.rot)}});
    return list;
}

namespace {

// On false, `entry` may be partly filled, so the caller must drop it.
bool ReadEntry(const Json& value, const std::string& where, json_fields::Problems& problems,
               PlacedObjects::Entry& entry) {
    if (!value.is_object()) {
        problems.Add(where + " is " + json_fields::KindOf(value) + ", not an object");
        return false;
    }
    const auto limit = static_cast<float>(save_limits::kMaxCoordinate);
    bool sound = true;
    const Json* type = json_fields::Member(value, "type");
    const Json* pos = json_fields::Member(value, "pos");
    const Json* rot = json_fields::Member(value, "rot");
    if (!type || !pos || !rot) {
        problems.Add(where + " lacks its type, pos or rot");
        return false;
    }
    sound = json_fields::ReadText(*type, where + ".type", problems, entry.type, save_limits::kMaxNameBytes);
    // The read stands left of && so that it runs even after an earlier field failed, and one pass
    // notes the problems of all three fields.
    sound = json_fields::ReadVector3(*pos, where + ".pos", problems, entry.pos, limit) && sound;
    sound = json_fields::ReadVector3(*rot, where + ".rot", problems, entry.rot, limit) && sound;
    if (sound && entry.type.empty()) {
        problems.Add(where + ".type is empty");
        sound = false;
    }
    return sound;
}

}  // namespace

PlacedObjects PlacedObjects::FromJson(const Json& list, std::vector<std::string>& found) {
    json_fields::Problems problems;
    PlacedObjects placed;
    if (!list.is_array()) {
        problems.Add(std::string(kKey) + " is " + json_fields::KindOf(list) + ", not a list");
    } else if (list.size() > save_limits::kMaxObjects) {
        // An overlong list is not cut down to the limit: nothing of it is loaded. Exactly
        // kMaxObjects entries still load.
        problems.Add(std::string(kKey) + " has " + std::to_string(list.size()) + " entries, more than " +
                     std::to_string(save_limits::kMaxObjects));
    } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
            Entry entry;
            if (ReadEntry(list[i], json_fields::Indexed(kKey, i), problems, entry))
                placed.entries.push_back(entry);
        }
    }
    for (auto& problem : problems.found) found.push_back(std::move(problem));
    return placed;
}
