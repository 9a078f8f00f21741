/*
 * Covers the record of what the player built, kept in the map file beside the garbage but separate
 * from it. Records go through JSON text and back, then through older or damaged input, where bad
 * entries are reported in a list of problems and the rest is kept. The last tests check that
 * removing garbage leaves the built objects alone and that the record has an upper size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/MapData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::Vector3;

// Three pieces of garbage and two built objects, with differing positions and turns, so that a
// swapped order or a mix-up of the two lists would show.
MapData WithGarbageAndBuilt() {
    MapData m;
    m.dynamic_Building.Dynamic_Building_Create("Can", {1, 0, 1}, {});
    m.dynamic_Building.Dynamic_Building_Create("Wood", {2, 0, 2}, {0, 45, 0});
    m.dynamic_Building.Dynamic_Building_Create("Sea", {3, 0, 3}, {});
    m.placed_Object.Add("Build/Bench", {4, 0, -8}, {0, 90, 0});
    m.placed_Object.Add("Build/Road", {-4, 0, 12}, {});
    return m;
}

TEST(PlacedObjects, WhatWasBuiltComesBackWithItsPlaceTurnAndOrder) {
    const MapData saved = WithGarbageAndBuilt();
    std::vector<std::string> problems;
    // Dumping and parsing again sends the values through real file text, so number formatting is
    // tested along with the member names.
    const MapData loaded = MapData::FromJson(Json::parse(saved.ToJson().dump()), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(loaded.placed_Object.entries, saved.placed_Object.entries);
    EXPECT_EQ(loaded.dynamic_Building.building_Type, saved.dynamic_Building.building_Type);
    EXPECT_EQ(loaded.placed_Object.CountOf("Build/Road"), 1u);
}

TEST(PlacedObjects, AMapFileFromBeforeBuildModeLoadsWithNothingBuilt) {
    // The text has no placed_Object member at all. That must count as nothing built and not as a
    // problem, unlike a member that is present but malformed.
    const Json older = Json::parse(R"({
      "island": {"activity": [true], "gold": ["100"], "cost": ["700"], "level": [3], "minionCount": [1],
                 "resourceTime": [6.0], "automatic": [false], "subject": [false], "bonusGold": [0],
                 "CostDiminish": [0]},
      "dynamic_Building": {"spawnPosition": [], "building_Type": ["Can"], "building_Pos": [{"x": 1, "y": 0, "z": 2}],
                           "building_Rot": [{"x": 0, "y": 0, "z": 0}]},
      "saveGeneration": 4})");
    std::vector<std::string> problems;
    const MapData m = MapData::FromJson(older, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(m.placed_Object.Count(), 0u);
    EXPECT_EQ(m.island.level, std::vector<std::int32_t>{3});
    EXPECT_EQ(m.dynamic_Building.building_Type, std::vector<std::string>{"Can"});
    EXPECT_EQ(m.saveGeneration, 4);
}

// One damaged placed_Object value. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores; kept is the number of entries that must
// survive.
struct BadCase {
    const char* name;
    const char* placed;
    std::size_t kept;
};

// An empty pos or rot object is accepted, as the entries that survive show, so each case fails for
// the fault in its name. A missing rot, by contrast, drops the entry.
const BadCase kBadCases[] = {
    {"NotAList", R"({"type": "Build/Rock"})", 0},
    {"EntryNotAnObject", R"(["Build/Rock", {"type": "Build/Rock", "pos": {}, "rot": {}}])", 1},
    {"MissingRotation", R"([{"type": "Build/Rock", "pos": {"x": 1}}])", 0},
    {"EmptyType", R"([{"type": "", "pos": {}, "rot": {}}])", 0},
    {"FarAway", R"([{"type": "Build/Rock", "pos": {"x": 1e9}, "rot": {}}])", 0},
    {"NumberForAType", R"([{"type": 7, "pos": {}, "rot": {}}, {"type": "Build/Well", "pos": {}, "rot": {}}])",
     1},
};

class BadPlacedEntries : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPlacedEntries, AreNotedAndLeftOutWhileTheRestStays) {
    Json file = WithGarbageAndBuilt().ToJson();
    // Replaces just this member of an otherwise good file, so the three pieces of garbage must
    // still load whatever happens here.
    file["placed_Object"] = Json::parse(GetParam().placed);
    std::vector<std::string> problems;
    const MapData m = MapData::FromJson(file, problems);
    EXPECT_FALSE(problems.empty()) << "a bad file is told, never read quietly";
    EXPECT_EQ(m.placed_Object.Count(), GetParam().kept);
    EXPECT_EQ(m.dynamic_Building.Count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, BadPlacedEntries, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The garbage as the map record sees it.
struct Piece : engine::Component {
    int number = 0;
    bool isCleaning = true;
};

struct Keeper : EconomyPools {
    void ReturnToObj(engine::GameObject* object) override { object->SetActive(false); }
};

TEST(PlacedObjects, PickingUpGarbageRenumbersTheGarbageAndLeavesWhatWasBuilt) {
    engine::Engine engine(engine::EngineOptions{CleanTestDir(), 1});
    Keeper pools;
    EconomyLinks links;
    links.pools = &pools;
    MapData m = WithGarbageAndBuilt();
    m.dynamic_Building.links = &links;
    // A copy, not a reference, so the comparison at the end would notice a change to the live
    // record.
    const auto built = m.placed_Object.entries;
    std::vector<Piece*> garbage;
    for (int i = 0; i < 3; ++i) {
        auto* piece = engine::GameObject::Create("Garbage")->AddComponent<Piece>();
        piece->number = i;
        garbage.push_back(piece);
    }
    // Removing entry 0 of three shifts the others down by one: Wood goes from 1 to 0 and Sea from
    // 2 to 1, and the live pieces are renumbered to match.
    ASSERT_EQ(m.dynamic_Building.Destroy<Piece>(garbage[0]->gameObject, 0), garbage[0]);
    EXPECT_EQ(garbage[1]->number, 0);
    EXPECT_EQ(garbage[2]->number, 1);
    EXPECT_EQ(m.dynamic_Building.building_Type, (std::vector<std::string>{"Wood", "Sea"}));
    EXPECT_EQ(m.placed_Object.entries, built);
}

TEST(PlacedObjects, AFullRecordKeepsNoMore) {
    PlacedObjects placed;
    // Fills the list directly instead of calling Add 10000 times. At exactly this size the next
    // Add must already be refused.
    placed.entries.resize(10000, {"Build/Rock", {}, {}});
    EXPECT_FALSE(placed.Add("Build/Rock", {}, {}));
    EXPECT_EQ(placed.Count(), 10000u);
}

}  // namespace
