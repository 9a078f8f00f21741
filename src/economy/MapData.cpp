/*
 * Applies changes to the map record (buying and improving islands, adding, moving and removing map
 * objects) and converts the record to JSON and back. An island is one index across ten parallel
 * lists and a map object one index across three, so a change in length has to reach every list of
 * its group. Yields and prices are kept as decimal text and parsed into Amount for arithmetic.
 * Reading checks entry by entry: a bad island value gets a replacement, a bad map object is left
 * out, and each finding goes into the list of problems that FromJson passes to its caller.
 */
#include "economy/MapData.h"

#include <cmath>

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/JsonFields.h"
#include "economy/SaveLimits.h"

using json_fields::Json;

namespace {

// Returns nothing, so that a void method can report and leave in one return statement.
void ReportMissingIsland(const char* operation, int number, int count) {
    engine::LogError(std::string(operation) + ": island " + std::to_string(number) + " is not bought (" +
                     std::to_string(count) + " islands); nothing changes");
}

}  // namespace

bool MapData::Island::Add() {
    // The count before the purchase is the number of the new island and its balance row: with
    // islands 0 to 2 owned, the next one is 3 and reads row 3.
    const auto n = static_cast<std::size_t>(Count());
    const CSVTable& balance = CSVReader::balance;
    if (n >= balance.size()) {
        engine::LogError("buying island " + std::to_string(n) + ": the balance table has no row for it");
        return false;
    }
    // Read the whole row first, so that a content error leaves the record as it was.
    std::string yield = balance.Text(n, "GOLD");
    std::string price = balance.Text(n, "UPGRADE");
    float time = balance.Float(n, "TIME");

    // All ten lists grow by one entry here. A list left out would be one short, and its entries
    // would belong to the wrong islands after the next purchase.
    activity.push_back(true);
    gold.push_back(std::move(yield));
    cost.push_back(std::move(price));
    resourceTime.push_back(time);
    level.push_back(1);
    minionCount.push_back(1);
    automatic.push_back(false);
    subject.push_back(false);
    bonusGold.push_back(0);
    CostDiminish.push_back(0);
    // The new island earns from now on, so the gold per second the HUD and the gold box read
    // counts it at once rather than at the next upgrade.
    if (player) RecomputeSeconds(*player);
    return true;
}

// The yield comes from the caller and not from the record, so the text can show any amount. The
// colour and size marks are rich text and have to stay paired around the inserted values.
std::string MapData::Island::InfoText(int number, const Amount& yield) {
    const auto row = static_cast<std::size_t>(number);
    return CSVReader::language.Text(row, "MAIN") + "\n" + "\n<color=#6DbCFC><size=34> +" +
           BigIntegerManager::GetUnit(yield) + "</size></color>\n" + "<color=#7a7a7a><size=24>" +
           CSVReader::language.Text(row, "ISLAND INFO") + "</size></color>";
}

// Raises the yield by its BALANCE-th part and the price by a seventh. With BALANCE 10, a yield of
// 100 becomes 110, and a price of 70 becomes 80.
void MapData::Island::Upgrade(int number) {
    if (!Owns(number)) return ReportMissingIsland("upgrade", number, Count());
    const auto i = static_cast<std::size_t>(number);
    const std::int32_t divisor = CSVReader::balance.Int(i, "BALANCE");
    // Checked before the division and before any field is written, so that the exception leaves
    // the island as it was.
    if (divisor == 0)
        throw ContentError(CSVReader::balance.name + ": row " + std::to_string(i) + " has BALANCE 0");
    // Both new amounts are worked out before the first assignment, so a failure while parsing
    // cannot leave a raised level with the old price.
    const Amount yield = Amount::Parse(gold[i]);
    const Amount price = Amount::Parse(cost[i]);
    const Amount newYield = yield + yield / Amount(divisor);
    const Amount newPrice = price + price / Amount(7);

    level[i] += 1;
    gold[i] = newYield.ToString();
    cost[i] = newPrice.ToString();
    // Raised after level, yield and price are stored, so that a handler reads the new values; the
    // gold per second follows below.
    changed(number, Change::Upgraded);
    if (player)
        RecomputeSeconds(*player);
    else
        engine::LogError("upgrade: no player record to recompute gold per second in");
}

void MapData::Island::RecomputeSeconds(PlayerData::Resource& resource) const {
    // Summed on a scratch record, so that the live one changes (and says so) once.
    PlayerData::Resource sum;
    // Adds up all islands anew instead of adjusting the old total, so the result depends only on
    // the present yields and cycle times.
    for (std::size_t i = 0; i < gold.size(); ++i) sum.Add_Seconds(Amount::Parse(gold[i]), resourceTime[i]);
    resource.Set_Seconds(sum.second_Gold);
}

// Takes one second off the island's cycle, so 5 s becomes 4 s; minionCount is left as it is.
void MapData::Island::AddMinion(int number) {
    if (!Owns(number)) return ReportMissingIsland("add minion", number, Count());
    resourceTime[static_cast<std::size_t>(number)] -= 1.0f;
    changed(number, Change::MinionAdded);
}

// `amount` is the finished sum to add, and `persent` is only added to the running total. A yield
// of 200 with amount 20 and persent 10 becomes 220, and bonusGold goes from 0 to 10; nothing here
// derives one from the other.
void MapData::Island::GetCharacterGoldBonus(int num, const Amount& amount, std::int32_t persent) {
    if (!Owns(num)) return ReportMissingIsland("yield bonus", num, Count());
    const auto i = static_cast<std::size_t>(num);
    const Amount yield = Amount::Parse(gold[i]) + amount;
    gold[i] = yield.ToString();
    bonusGold[i] += persent;
    changed(num, Change::GoldBonus);
}

// The counterpart for the price: 200 with amount 20 becomes 180, and persent is added to
// CostDiminish. It also switches the island to automatic, which the yield bonus does not do.
void MapData::Island::GetCharacterCostDiminish(int num, const Amount& amount, std::int32_t persent) {
    if (!Owns(num)) return ReportMissingIsland("cost reduction", num, Count());
    const auto i = static_cast<std::size_t>(num);
    const Amount price = Amount::Parse(cost[i]) - amount;
    cost[i] = price.ToString();
    CostDiminish[i] += persent;
    automatic[i] = true;
    changed(num, Change::CostDiminished);
}

void MapData::Building::Dynamic_Building_Create(const std::string& type, engine::Vector3 pos,
                                                engine::Vector3 rot) {
    // The object's number is its index in these lists, so the new one gets the highest number.
    building_Type.push_back(type);
    building_Pos.push_back(pos);
    building_Rot.push_back(rot);
}

void MapData::Building::Dynamic_Building_Translate(int number, engine::Vector3 pos, engine::Vector3 rot) {
    if (number < 0 || number >= Count()) {
        engine::LogError("moving map object " + std::to_string(number) + ": there are only " +
                         std::to_string(Count()));
        return;
    }
    building_Pos[static_cast<std::size_t>(number)] = pos;
    building_Rot[static_cast<std::size_t>(number)] = rot;
}

bool MapData::Building::RemoveObject(int number, engine::Vector3 freedSpot) {
    if (number < 0 || number >= Count()) {
        engine::LogError("removing map object " + std::to_string(number) + ": there are only " +
                         std::to_string(Count()));
        return false;
    }
    // Recorded only after the range check, so that a refused removal frees no spot.
    spawnPosition.push_back(freedSpot);
    // Erasing moves the later objects down: when number 1 of four goes, the former 2 and 3 become
    // 1 and 2. Any number held elsewhere has to be adjusted by the caller.
    building_Type.erase(building_Type.begin() + number);
    building_Pos.erase(building_Pos.begin() + number);
    building_Rot.erase(building_Rot.begin() + number);
    return true;
}

namespace {

Json Positions(const std::vector<engine::Vector3>& list) {
    Json out = Json::array();
    for (const auto& v : list) out.push_back(json_fields::ToJson(v));
    return out;
}

Json Floats(const std::vector<float>& list) {
    Json out = Json::array();
    // Passed in directly, a float would be widened to double, and 0.1f would be written as
    // 0.10000000149011612.
    for (float f : list) out.push_back(json_fields::Shortest(f));
    return out;
}

}  // namespace

// The keys are the file format and have to match those the readers below look up; a renamed key
// would make existing saves lose that list.
Json MapData::ToJson() const {
    Json i;
    i["activity"] = island.activity;
    i["gold"] = island.gold;
    i["cost"] = island.cost;
    i["level"] = island.level;
    i["minionCount"] = island.minionCount;
    i["resourceTime"] = Floats(island.resourceTime);
    i["automatic"] = island.automatic;
    i["subject"] = island.subject;
    i["bonusGold"] = island.bonusGold;
    i["CostDiminish"] = island.CostDiminish;
    Json b;
    b["spawnPosition"] = Positions(dynamic_Building.spawnPosition);
    b["building_Type"] = dynamic_Building.building_Type;
    b["building_Pos"] = Positions(dynamic_Building.building_Pos);
    b["building_Rot"] = Positions(dynamic_Building.building_Rot);
    Json j;
    j["island"] = std::move(i);
    j["dynamic_Building"] = std::move(b);
    j[PlacedObjects::kKey] = placed_Object.ToJson();
    j["saveGeneration"] = saveGeneration;
    return j;
}

namespace {

namespace limits = save_limits;
using json_fields::Member;
using json_fields::Problems;

// What island `i` holds when it is bought: its balance row, or placeholders within the bounds
// while the tables are not loaded (a record read only for what is wrong with it).
struct BoughtIsland {
    std::string gold = "1";
    std::string cost = "1";
    float time = 5;
};

BoughtIsland BoughtIslandOf(std::size_t i) {
    BoughtIsland island;
    const CSVTable& balance = CSVReader::balance;
    // Checks all three cells first, so a table that is not loaded or a short row gives the
    // placeholders without an exception.
    if (!balance.Has(i, "GOLD") || !balance.Has(i, "UPGRADE") || !balance.Has(i, "TIME")) return island;
    try {
        // The three values are read into a temporary before the assignment. If the last one
        // throws, the placeholders stay together instead of mixing with cells from the table.
        island = {balance.Text(i, "GOLD"), balance.Text(i, "UPGRADE"), balance.Float(i, "TIME")};
    } catch (const ContentError&) {
        // Checked when the tables were loaded; the placeholders stand otherwise.
    }
    return island;
}

// One per-island list: `count` entries, each read by `readOne` (which notes what is wrong),
// a missing or bad one taking `fallback(i)`. A list the file lacks is filled quietly unless
// it is `required` (it cannot be made up and an island exists).
template <typename T, typename ReadOne, typename Fallback>
std::vector<T> IslandList(const Json& island, const char* key, std::size_t count, bool required,
                          Problems& problems, ReadOne readOne, Fallback fallback) {
    const std::string name = std::string("island.") + key;
    const Json* list = Member(island, key);
    if (list && !list->is_array()) {
        problems.Add(name + " is " + json_fields::KindOf(*list) + ", not a list");
        // Treated as absent from here on, so each entry takes its fallback and the wrong type is
        // reported once rather than per island.
        list = nullptr;
    } else if (!list && required && count > 0) {
        problems.Add(name + " is missing");
    } else if (list && list->size() < count) {
        problems.Add(name + " has " + std::to_string(list->size()) + " entries for " + std::to_string(count) +
                     " islands");
    }
    std::vector<T> out;
    // Runs to `count` and not to the length of the list, so that all lists come out equally long.
    // With 3 islands and 2 entries, entries 0 and 1 are read and entry 2 comes from the fallback.
    for (std::size_t i = 0; i < count; ++i) {
        T value = fallback(i);
        if (list && i < list->size()) {
            // A reader may write its target and still return false, as `owned` below does for a
            // false flag, so it gets a copy and the fallback survives.
            T read = value;
            if (readOne((*list)[i], json_fields::Indexed(name, i), read)) value = read;
        }
        out.push_back(value);
    }
    return out;
}

// The number of islands: the longest per-island list, at most the islands there are.
std::size_t IslandCount(const Json& island, Problems& problems) {
    // The longest list decides, so that a shortened one does not cost the player an island:
    // lengths 3, 3 and 2 give 3 islands, and IslandList fills the gap. A new per-island list has
    // to be named here too.
    std::size_t count = 0;
    for (const char* key : {"activity", "gold", "cost", "level", "minionCount", "resourceTime", "automatic",
                            "subject", "bonusGold", "CostDiminish"})
        if (const Json* list = Member(island, key); list && list->is_array())
            count = std::max(count, list->size());
    const auto most = static_cast<std::size_t>(limits::kMaxIslands);
    if (count > most) {
        problems.Add("island lists hold " + std::to_string(count) + " islands, more than the " +
                     std::to_string(most) + " there are");
        // Entries past the limit are not read by any list.
        count = most;
    }
    return count;
}

MapData::Island ReadIslands(const Json& json, Problems& problems) {
    // Worked out once and passed to every list below, which is what keeps their lengths equal.
    const std::size_t n = IslandCount(json, problems);
    // This reader and the ones after it share the shape IslandList calls: value, place for the
    // message, target, and a result that says whether the target may be used.
    const auto text = [&](const Json& v, const std::string& where, std::string& field) {
        return json_fields::ReadDecimal(v, where, problems, field, 1, limits::kMaxAmountDigits);
    };
    const auto flag = [&](const Json& v, const std::string& where, bool& field) {
        return json_fields::ReadBool(v, where, problems, field);
    };
    const auto whole = [&](std::int64_t min, std::int64_t max) {
        // The bounds are captured by value, because this inner function outlives the call that
        // received them.
        return [&problems, min, max](const Json& v, const std::string& where, std::int32_t& field) {
            return json_fields::ReadInt(v, where, problems, field, min, max);
        };
    };
    const auto seconds = [&](const Json& v, const std::string& where, float& field) {
        return json_fields::ReadFloat(v, where, problems, field, limits::kMinCycleSeconds,
                                      limits::kMaxCycleSeconds);
    };
    // Turns a constant into the per-index fallback that IslandList expects.
    const auto always = [](auto value) { return [value](std::size_t) { return value; }; };

    MapData::Island s;
    // `activity` holds only true: an island in the lists is owned.
    const auto owned = [&](const Json& v, const std::string& where, bool& field) {
        if (!flag(v, where, field)) return false;
        if (field) return true;
        // Returning false makes IslandList take the fallback, which is true, so the entry is
        // reported and the island stays owned.
        problems.Add(where + " is false, but every listed island is owned");
        return false;
    };
    auto activity = IslandList<bool>(json, "activity", n, false, problems, owned, always(true));
    s.activity.assign(activity.begin(), activity.end());
    // A lost yield falls back to what the island had when bought, whatever its level, because the
    // level is read separately and keeps its own value. The price and the cycle time below work
    // the same way.
    s.gold = IslandList<std::string>(json, "gold", n, true, problems, text,
                                     [](std::size_t i) { return BoughtIslandOf(i).gold; });
    s.cost = IslandList<std::string>(json, "cost", n, true, problems, text,
                                     [](std::size_t i) { return BoughtIslandOf(i).cost; });
    s.level =
        IslandList<std::int32_t>(json, "level", n, false, problems, whole(1, limits::kMaxLevel), always(1));
    s.minionCount = IslandList<std::int32_t>(json, "minionCount", n, false, problems,
                                             whole(limits::kMinMinions, limits::kMaxMinions), always(1));
    s.resourceTime = IslandList<float>(json, "resourceTime", n, true, problems, seconds,
                                       [](std::size_t i) { return BoughtIslandOf(i).time; });
    auto automatic = IslandList<bool>(json, "automatic", n, false, problems, flag, always(false));
    s.automatic.assign(automatic.begin(), automatic.end());
    auto subject = IslandList<bool>(json, "subject", n, false, problems, flag, always(false));
    s.subject.assign(subject.begin(), subject.end());
    s.bonusGold = IslandList<std::int32_t>(json, "bonusGold", n, false, problems,
                                           whole(0, limits::kMaxPercent), always(0));
    s.CostDiminish = IslandList<std::int32_t>(json, "CostDiminish", n, false, problems,
                                              whole(0, limits::kMaxPercent), always(0));
    return s;
}

// Serves spots, positions and rotations alike, so kMaxCoordinate bounds the angles as well.
bool ReadSpot(const Json& v, const std::string& where, Problems& problems, engine::Vector3& field) {
    return json_fields::ReadVector3(v, where, problems, field, static_cast<float>(limits::kMaxCoordinate));
}

void ReadBuildings(const Json& json, MapData::Building& b, Problems& problems) {
    if (const Json* spots = json_fields::List(json, "spawnPosition", "dynamic_Building.spawnPosition",
                                              limits::kMaxObjects, problems)) {
        for (std::size_t i = 0; i < spots->size(); ++i) {
            engine::Vector3 spot;
            // A bad spot is left out: garbage simply never appears there.
            if (ReadSpot((*spots)[i], json_fields::Indexed("dynamic_Building.spawnPosition", i), problems,
                         spot))
                b.spawnPosition.push_back(spot);
        }
    }
    const char* keys[] = {"building_Type", "building_Pos", "building_Rot"};
    const Json* lists[3];
    std::size_t sizes[3];
    for (int k = 0; k < 3; ++k) {
        lists[k] = json_fields::List(json, keys[k], std::string("dynamic_Building.") + keys[k],
                                     limits::kMaxObjects, problems);
        // A list that cannot be used counts as empty, which makes the common length below 0, and
        // no object is read.
        sizes[k] = lists[k] ? lists[k]->size() : 0;
    }
    // The shortest list decides here, unlike for islands, since a missing type or place cannot be
    // made up. With 5 types, 5 positions and 4 rotations, objects 0 to 3 are considered and the
    // last one is dropped with a note.
    const std::size_t count = std::min({sizes[0], sizes[1], sizes[2]});
    if (std::max({sizes[0], sizes[1], sizes[2]}) != count)
        problems.Add("dynamic_Building lists differ in length (" + std::to_string(sizes[0]) + " types, " +
                     std::to_string(sizes[1]) + " positions, " + std::to_string(sizes[2]) +
                     " rotations); the objects past " + std::to_string(count) + " are left out");
    for (std::size_t i = 0; i < count; ++i) {
        std::string type;
        engine::Vector3 pos, rot;
        bool sound =
            json_fields::ReadText((*lists[0])[i], json_fields::Indexed("dynamic_Building.building_Type", i),
                                  problems, type, limits::kMaxNameBytes);
        // The read stands to the left of && so that it runs even when an earlier entry was bad;
        // each bad entry of an object is then reported, not just the first.
        sound = ReadSpot((*lists[1])[i], json_fields::Indexed("dynamic_Building.building_Pos", i), problems,
                         pos) &&
                sound;
        sound = ReadSpot((*lists[2])[i], json_fields::Indexed("dynamic_Building.building_Rot", i), problems,
                         rot) &&
                sound;
        // An object with a bad entry is left out whole; the others keep their numbers in order.
        if (sound) b.Dynamic_Building_Create(type, pos, rot);
    }
}

}  // namespace

// One of the two sections is enough, so a save that lost the other still reaches FromJson. The
// test for an object comes first, as a list or a number has no members to look for.
bool MapData::LooksLikeSave(const Json& json) {
    return json.is_object() && (json.contains("island") || json.contains("dynamic_Building"));
}

// Starts from a default record, so whatever the file does not supply keeps its default. Problems
// are appended to `found` without clearing it, so one list can gather the findings of several
// reads.
MapData MapData::FromJson(const Json& json, std::vector<std::string>& found) {
    Problems problems;
    MapData m;
    if (const Json* island = json_fields::Section(json, "island", "island", problems))
        m.island = ReadIslands(*island, problems);
    if (const Json* b = json_fields::Section(json, "dynamic_Building", "dynamic_Building", problems))
        ReadBuildings(*b, m.dynamic_Building, problems);
    // Looked up with Member, so a file without this key is accepted with no problem noted; the
    // same holds for the save number below.
    if (const Json* placed = Member(json, PlacedObjects::kKey))
        m.placed_Object = PlacedObjects::FromJson(*placed, problems.found);
    if (const Json* v = Member(json, "saveGeneration"))
        json_fields::ReadInt(*v, "saveGeneration", problems, m.saveGeneration, 0, limits::kMaxGeneration);
    for (auto& problem : problems.found) found.push_back(std::move(problem));
    return m;
}
