// The save loader against mutated saves: it never throws or crashes, every record it makes
// (from a sound file or a repaired one) is itself a sound save, and a folder of mutated files
// always loads, saves and loads back the same.

#include <filesystem>

#include "Fuzz.h"
#include "economy/CSVReader.h"
#include "economy/JsonFields.h"
#include "economy/LoadManager.h"
#include "economy/SaveFiles.h"
#include "engine/Log.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using save_files::Copy;
using Json = nlohmann::ordered_json;

// Mutates a player save and a map save and checks that what is read from them can be written and
// read back unchanged. A text goes through ParseCopy, which judges it, then through the record's
// FromJson, ToJson and FromJson again. The folder test takes the longer way, through two
// LoadManagers over one folder. The fixture enables the tables that repairs draw on and silences
// the log during each test. fuzz::Run stops at the first failure, so the traced text is the input
// that caused it.
const std::string kPlayer = R"({
    "language": "English", "sound": true, "vibration": false,
    "resource": {"current_Humun": 3, "current_happiness": 120, "format_gold": "123456789012345678901234567890",
                 "format_SecondGold": "4200", "ticket": 5, "quest_Currenty": "7", "questLevel": 2},
    "character": {"unlockCharacters": ["", "Rabbit", "", "", "", "", "", "", "", ""]},
    "saveGeneration": 41
})";

// Each island list has two entries, as have the building types, positions and rotations, so an
// edit that drops or adds an element can leave lists of unequal length to repair.
const std::string kMap = R"({
    "island": {"activity": [true, true], "gold": ["100", "2000"], "cost": ["700", "14000"], "level": [12, 23],
               "minionCount": [1, 3], "resourceTime": [6.0, 5.9], "automatic": [false, true],
               "subject": [false, false], "bonusGold": [0, 30], "CostDiminish": [0, 20]},
    "dynamic_Building": {"spawnPosition": [{"x": 1, "y": 0, "z": -2}], "building_Type": ["Can", "Road_Straight"],
                         "building_Pos": [{"x": 1.5, "y": 0, "z": -2}, {"x": 3, "y": 0, "z": 4}],
                         "building_Rot": [{"x": 0, "y": 90, "z": 0}, {"x": 0, "y": 0, "z": 0}]},
    "saveGeneration": 41
})";

// What a record made from `copy` writes; and that writing it and reading it back finds no
// problem and the same record.
template <typename Record, typename Read>
void ExpectRecordIsASoundSave(const Copy& copy, Read read) {
    if (!copy.Usable()) {
        EXPECT_FALSE(copy.reason.empty());
        return;
    }
    std::vector<std::string> problems;
    const Record record = read(copy.json, problems);
    // Checked both ways: a sound copy reads without a complaint, and a usable one that is not
    // sound must report at least one problem.
    EXPECT_EQ(problems.empty(), copy.IsSound());
    // dump throws on a string that is not valid UTF-8, so stray bytes kept in a field fail here.
    const std::string written = record.ToJson().dump(4);
    std::vector<std::string> again;
    const Record back = read(Json::parse(written), again);
    EXPECT_TRUE(again.empty()) << written << "\n" << (again.empty() ? "" : again[0]);
    EXPECT_EQ(back.ToJson().dump(4), written);
}

void CheckPlayerText(const std::string& text) {
    // The same defaults go to the judging of the text and to the reading of the record, so that
    // the two can agree on what is sound.
    const PlayerData defaults = LoadManager::DefaultPlayer();
    const Copy copy = save_files::ParseCopy("Load.json", text, save_files::PlayerKind(defaults));
    ExpectRecordIsASoundSave<PlayerData>(copy, [&](const Json& j, std::vector<std::string>& p) {
        return PlayerData::FromJson(j, defaults, p);
    });
}

void CheckMapText(const std::string& text) {
    const Copy copy = save_files::ParseCopy("Map_Load.json", text, save_files::MapKind());
    ExpectRecordIsASoundSave<MapData>(
        copy, [](const Json& j, std::vector<std::string>& p) { return MapData::FromJson(j, p); });
}

class SaveFuzz : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CSVReader::Enable("English"); }  // a repaired island's defaults
    SaveFuzz() {
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    }
    ~SaveFuzz() override { engine::SetLogSink({}); }
};

TEST_F(SaveFuzz, MutatedPlayerFilesGiveSoundRecords) {
    CheckPlayerText(kPlayer);
    fuzz::Run([](std::mt19937_64& random) {
        const std::string text = fuzz::Mutate(kPlayer, random);
        SCOPED_TRACE(json_fields::Quote(text));
        CheckPlayerText(text);
    });
}

TEST_F(SaveFuzz, MutatedMapFilesGiveSoundRecords) {
    CheckMapText(kMap);
    fuzz::Run([](std::mt19937_64& random) {
        const std::string text = fuzz::Mutate(kMap, random);
        SCOPED_TRACE(json_fields::Quote(text));
        CheckMapText(text);
    });
}

TEST_F(SaveFuzz, FoldersOfMutatedFilesLoadAndSaveBackTheSame) {
    const fs::path dir = CleanTestFolder("fuzz");
    engine::DataFolder folder(dir);
    fuzz::Run(
        [&](std::mt19937_64& random) {
            // Emptied each time: a file saved by the previous iteration would otherwise stand in
            // for one that put leaves out.
            for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
            const auto put = [&](const char* name, const std::string& text) {
                // Each file is left out one time in four, so a save lacks both its main file and
                // its backup in about 1 of 16 iterations. A failed ASSERT leaves only this lambda;
                // the iteration goes on and fuzz::Run ends the loop afterwards.
                if (fuzz::Below(random, 4) != 0) {
                    ASSERT_TRUE(folder.WriteAtomic(name, fuzz::Mutate(text, random)));
                }
            };
            put("Load.json", kPlayer);
            put("Load.json.bak", kPlayer);
            put("Map_Load.json", kMap);
            put("Map_Load.json.bak", kMap);
            LoadManager first(folder, "English");
            first.Load_Data();
            ASSERT_TRUE(first.Save_Data());
            LoadManager second(folder, "English");
            second.Load_Data();
            Json a = first.player.ToJson(), b = second.player.ToJson();
            Json c = first.mapData.ToJson(), d = second.mapData.ToJson();
            for (Json* j : {&a, &b, &c, &d}) j->erase("saveGeneration");
            EXPECT_EQ(a, b);
            EXPECT_EQ(c, d);
        },
        20);
}

// Inputs the fuzzing found or the campaign against the game reported, kept as they are.
TEST_F(SaveFuzz, FoundInputsStaySound) {
    // 100,000 levels of nesting: a parser or check that recursed once a level could run out of
    // stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string player[] = {
        R"({"resource": []})",
        R"({"resource": {"quest_Currenty": "99999999999"}})",
        R"({"resource": {"format_gold": "-5", "ticket": 1e400}})",
        R"({"resource": {"ticket": 18446744073709551616, "current_happiness": -2147483649}})",
        R"({"character": {"unlockCharacters": [1, null, "\u0000", "Rabbit"]}})",
        R"({"character": []})",
        R"({"language": "\ud800"})",
        R"({"saveGeneration": -1, "sound": 0})",
        "\xEF\xBB\xBF{}",
        R"({"a": "b"})",
        deep,
        R"({"resource": {"format_gold": ")" + std::string(100000, '7') + R"("}})",
    };
    for (const std::string& text : player) {
        SCOPED_TRACE(json_fields::Quote(text));
        CheckPlayerText(text);
    }
    // 2147483647 is the greatest 32-bit int, so a level one higher would overflow; 1e39 fits a
    // double but not a float. Other entries give lists of unequal length or values of the wrong
    // type.
    const std::string map[] = {
        R"({"island": 7})",
        R"({"island": {"level": [2147483647], "gold": ["1"], "cost": ["1"], "resourceTime": [5]}})",
        R"({"island": {"cost": ["-100"], "gold": ["1"], "resourceTime": [5]}})",
        R"({"island": {"resourceTime": [0], "gold": ["1"], "cost": ["1"]}})",
        R"({"island": {"gold": [")" + std::string(100000, '7') +
            R"("], "cost": ["1"], "resourceTime": [5]}})",
        R"({"island": {"activity": [true, true, true, true, true, true, true]}})",
        R"({"island": {"activity": [false], "bonusGold": [true], "CostDiminish": ["0"]}})",
        R"({"dynamic_Building": {"building_Type": ["Can"], "building_Pos": [], "building_Rot": [7]}})",
        R"({"dynamic_Building": {"spawnPosition": [{"x": 1e39}, {"y": "0"}, 3]}})",
        R"({"dynamic_Building": 7})",
        deep,
    };
    for (const std::string& text : map) {
        SCOPED_TRACE(json_fields::Quote(text));
        CheckMapText(text);
    }
}

}  // namespace
