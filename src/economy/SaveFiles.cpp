/*
 * Reads the copies of the save files, grades each one and picks the pair to load. ReadCopy deals
 * with the file and hands its text to ParseCopy, which uses a RecordKind to grade it as bad,
 * damaged or sound. Choose then compares the graded copies of both files and falls back on
 * BestCopy for each file when no whole save is found. The resulting Choice points into the lists
 * it was given, so they must outlive it and stay unchanged.
 */
#include "economy/SaveFiles.h"

#include "economy/JsonFields.h"
#include "economy/SaveLimits.h"

namespace save_files {

namespace {

Copy BadCopy(Copy copy, std::string reason) {
    copy.state = Copy::State::Bad;
    copy.reason = std::move(reason);
    return copy;
}

// The save's number, 0 when the file has none (or a bad one, which its problems name).
std::int64_t GenerationOf(const Json& json) {
    const Json* v = json_fields::Member(json, "saveGeneration");
    if (!v || !v->is_number_integer()) return 0;
    // Compared as unsigned before the cast, because a number above the signed 64-bit range would
    // turn into a wrong signed value. The parser stores non-negative whole numbers as unsigned, so
    // this is the usual branch.
    if (v->is_number_unsigned()) {
        const std::uint64_t u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(save_limits::kMaxGeneration) ? static_cast<std::int64_t>(u)
                                                                            : 0;
    }
    const std::int64_t g = v->get<std::int64_t>();
    return g >= 0 && g <= save_limits::kMaxGeneration ? g : 0;
}

}  // namespace

RecordKind PlayerKind(const PlayerData& defaults) {
    // The defaults are captured by value, so the kind stays usable after the caller's record is
    // gone. The parsed record itself is dropped; only the problems are wanted.
    return {PlayerData::LooksLikeSave, [defaults](const Json& json) {
                std::vector<std::string> problems;
                PlayerData::FromJson(json, defaults, problems);
                return problems;
            }};
}

RecordKind MapKind() {
    return {MapData::LooksLikeSave, [](const Json& json) {
                std::vector<std::string> problems;
                MapData::FromJson(json, problems);
                return problems;
            }};
}

Copy ParseCopy(const std::string& name, const std::string& text, const RecordKind& kind) {
    Copy copy;
    copy.name = name;
    // Checked on the raw text, before any tree is built from it.
    if (engine::JsonNestsDeeper(text, save_limits::kMaxDepth))
        return BadCopy(std::move(copy),
                       "nests deeper than " + std::to_string(save_limits::kMaxDepth) + " levels");
    try {
        copy.json = Json::parse(text);
    } catch (const std::exception& e) {
        return BadCopy(std::move(copy), "is not valid JSON (" + json_fields::Shorten(e.what()) + ")");
    }
    if (!copy.json.is_object())
        return BadCopy(std::move(copy), "is " + json_fields::KindOf(copy.json) + ", not a JSON object");
    if (!kind.looksLikeSave(copy.json))
        return BadCopy(std::move(copy), "is not a save: it holds none of the record's members");
    // Read before the fields are judged, so a damaged copy carries its number too.
    copy.generation = GenerationOf(copy.json);
    json_fields::Problems problems;
    problems.found = kind.problemsOf(copy.json);
    if (problems.empty()) {
        copy.state = Copy::State::Sound;
    } else {
        copy.state = Copy::State::Damaged;
        copy.reason = "has bad fields: " + problems.Summary();
    }
    return copy;
}

Copy ReadCopy(const engine::DataFolder& folder, const std::string& name, const RecordKind& kind) {
    Copy copy;
    copy.name = name;
    // A new Copy starts as Missing, so an absent file needs no reason and is not counted as bad.
    if (!folder.Exists(name)) return copy;
    engine::FileText read = folder.ReadFile(name, save_limits::kMaxFileBytes);
    if (read.status == engine::FileText::Status::Missing) return copy;  // gone meanwhile
    if (!read.ok()) return BadCopy(std::move(copy), read.error);
    return ParseCopy(name, read.text, kind);
}

// Three passes, each less strict than the one before. The default generation of -1 matches no
// copy, since GenerationOf never gives less than 0, so the first pass then finds nothing and the
// second takes the first sound copy.
const Copy* BestCopy(const Copies& copies, std::int64_t generation) {
    for (const Copy& c : copies)
        if (c.IsSound() && c.generation == generation) return &c;
    for (const Copy& c : copies)
        if (c.IsSound()) return &c;
    for (const Copy& c : copies)
        if (c.Usable()) return &c;
    return nullptr;
}

Choice Choose(const Copies& players, const Copies& maps) {
    // The files themselves, when they are one save: a save only ever leaves older saves in
    // the backups (and files from before the number all count as save 0).
    const Copy& player = players.front();
    const Copy& map = maps.front();
    if (player.IsSound() && map.IsSound() && player.generation == map.generation)
        return {&player, &map, true};
    Choice best;
    // With players numbered 7 and 6 and maps 6 and 5, the only match is 6, so the player's backup
    // is paired with the map file. Both lists must hold at least one copy, as front() above
    // requires.
    for (const Copy& p : players) {
        for (const Copy& m : maps) {
            if (!p.IsSound() || !m.IsSound() || p.generation != m.generation) continue;
            // Copies are in preference order, so only a newer save displaces a found one.
            if (!best.whole || p.generation > best.player->generation) best = {&p, &m, true};
        }
    }
    if (best.whole) return best;
    return {BestCopy(players), BestCopy(maps), false};
}

}  // namespace save_files
