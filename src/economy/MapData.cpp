#include "economy/MapData.h"

#include <cmath>

#include "economy/BigIntegerManager.h"
#include "economy/CSVReader.h"
#include "economy/JsonFields.h"

using json_fields::Json;
using json_fields::Read;

namespace {

void ReportMissingIsland(const char* operation, int number, int count) {
    engine::LogError(std::string(operation) + ": island " + std::to_string(number) + " is not bought (" +
                     std::to_string(count) + " islands); nothing changes");
}

}  // namespace

bool MapData::Island::Add() {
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
    return true;
}

std::string MapData::Island::InfoText(int number, const Amount& yield) {
    const auto row = static_cast<std::size_t>(number);
    return CSVReader::language.Text(row, "MAIN") + "\n" + "\n<color=#6DbCFC><size=34> +" +
           BigIntegerManager::GetUnit(yield) + "</size></color>\n" + "<color=#7a7a7a><size=24>" +
           CSVReader::language.Text(row, "ISLAND INFO") + "</size></color>";
}

void MapData::Island::Upgrade(int number) {
    if (!Owns(number)) return ReportMissingIsland("upgrade", number, Count());
    const auto i = static_cast<std::size_t>(number);
    const std::int32_t divisor = CSVReader::balance.Int(i, "BALANCE");
    if (divisor == 0)
        throw ContentError(CSVReader::balance.name + ": row " + std::to_string(i) + " has BALANCE 0");
    const Amount yield = Amount::Parse(gold[i]);
    const Amount price = Amount::Parse(cost[i]);
    const Amount newYield = yield + yield / Amount(divisor);
    const Amount newPrice = price + price / Amount(7);

    level[i] += 1;
    gold[i] = newYield.ToString();
    cost[i] = newPrice.ToString();
    changed(number, Change::Upgraded);
    if (player)
        RecomputeSeconds(*player);
    else
        engine::LogError("upgrade: no player record to recompute gold per second in");
}

void MapData::Island::RecomputeSeconds(PlayerData::Resource& resource) const {
    // Summed on a scratch record, so that the live one changes (and says so) once.
    PlayerData::Resource sum;
    for (std::size_t i = 0; i < gold.size(); ++i) sum.Add_Seconds(Amount::Parse(gold[i]), resourceTime[i]);
    resource.Set_Seconds(sum.second_Gold);
}

void MapData::Island::AddMinion(int number) {
    if (!Owns(number)) return ReportMissingIsland("add minion", number, Count());
    resourceTime[static_cast<std::size_t>(number)] -= 1.0f;
    changed(number, Change::MinionAdded);
}

void MapData::Island::GetCharacterGoldBonus(int num, const Amount& amount, std::int32_t persent) {
    if (!Owns(num)) return ReportMissingIsland("yield bonus", num, Count());
    const auto i = static_cast<std::size_t>(num);
    const Amount yield = Amount::Parse(gold[i]) + amount;
    gold[i] = yield.ToString();
    bonusGold[i] += persent;
    changed(num, Change::GoldBonus);
}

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
    spawnPosition.push_back(freedSpot);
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

void ReadPositions(const Json& json, const char* key, std::vector<engine::Vector3>& list) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_array()) throw std::invalid_argument(std::string(key) + " is not a list");
    list.clear();
    for (const Json& v : *it) list.push_back(json_fields::Vector3From(v));
}

Json Floats(const std::vector<float>& list) {
    Json out = Json::array();
    for (float f : list) out.push_back(json_fields::Shortest(f));
    return out;
}

// A per-island list an older file lacks: every island it holds gets a bought island's value.
template <typename T>
void ReadOrFill(const Json& json, const char* key, std::vector<T>& list, std::size_t islands, T value) {
    if (json.contains(key))
        Read(json, key, list);
    else
        list.assign(islands, value);
}

}  // namespace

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
    return j;
}

MapData MapData::FromJson(const Json& json) {
    if (!json.is_object()) throw std::invalid_argument("the file is not a JSON object");
    MapData m;
    if (auto it = json.find("island"); it != json.end()) {
        const Json& j = *it;
        Island& s = m.island;
        Read(j, "gold", s.gold);
        Read(j, "cost", s.cost);
        Read(j, "resourceTime", s.resourceTime);
        const std::size_t n = std::max({s.gold.size(), s.cost.size(), s.resourceTime.size()});
        ReadOrFill(j, "activity", s.activity, n, true);
        ReadOrFill(j, "level", s.level, n, 1);
        ReadOrFill(j, "minionCount", s.minionCount, n, 1);
        ReadOrFill(j, "automatic", s.automatic, n, false);
        ReadOrFill(j, "subject", s.subject, n, false);
        ReadOrFill(j, "bonusGold", s.bonusGold, n, 0);
        ReadOrFill(j, "CostDiminish", s.CostDiminish, n, 0);
    }
    if (auto it = json.find("dynamic_Building"); it != json.end()) {
        Building& b = m.dynamic_Building;
        ReadPositions(*it, "spawnPosition", b.spawnPosition);
        Read(*it, "building_Type", b.building_Type);
        ReadPositions(*it, "building_Pos", b.building_Pos);
        ReadPositions(*it, "building_Rot", b.building_Rot);
    }
    return m;
}

std::string MapData::Problem() const {
    const Island& s = island;
    const std::size_t n = s.activity.size();
    const std::pair<const char*, std::size_t> lengths[] = {{"gold", s.gold.size()},
                                                           {"cost", s.cost.size()},
                                                           {"level", s.level.size()},
                                                           {"minionCount", s.minionCount.size()},
                                                           {"resourceTime", s.resourceTime.size()},
                                                           {"automatic", s.automatic.size()},
                                                           {"subject", s.subject.size()},
                                                           {"bonusGold", s.bonusGold.size()},
                                                           {"CostDiminish", s.CostDiminish.size()}};
    for (const auto& [name, size] : lengths)
        if (size != n)
            return "island." + std::string(name) + " has " + std::to_string(size) +
                   " entries but island.activity has " + std::to_string(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!Amount::IsDecimal(s.gold[i]))
            return "island.gold[" + std::to_string(i) + "] is not a decimal integer (\"" + s.gold[i] + "\")";
        if (!Amount::IsDecimal(s.cost[i]))
            return "island.cost[" + std::to_string(i) + "] is not a decimal integer (\"" + s.cost[i] + "\")";
        if (!std::isfinite(s.resourceTime[i]))
            return "island.resourceTime[" + std::to_string(i) + "] is not a number";
    }
    const Building& b = dynamic_Building;
    if (b.building_Pos.size() != b.building_Type.size() || b.building_Rot.size() != b.building_Type.size())
        return "dynamic_Building lists differ in length (" + std::to_string(b.building_Type.size()) +
               " types, " + std::to_string(b.building_Pos.size()) + " positions, " +
               std::to_string(b.building_Rot.size()) + " rotations)";
    return {};
}
