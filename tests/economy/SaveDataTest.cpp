/*
 * Exercises saving and loading through real files in an emptied folder. A test typically writes or
 * saves files, builds a new LoadManager on the same folder as a restart would, calls Load_Data and
 * compares the records, the files and the logged errors. Load_Data comes before other work on a
 * manager, since it fills the records and loads the CSV tables that purchases need. The cases run
 * from a first start through normal progress to damaged and older files, and end with the autosave
 * timer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EconomyFixture.h"
#include "economy/CSVReader.h"
#include "economy/LoadManager.h"
#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class SaveData : public ::testing::Test {
protected:
    SaveData() : dir(CleanTestDir()), folder(dir) {}

    // A missing file reads as text that is not JSON, so ReadJson throws on it instead of handing
    // back an empty value.
    std::string ReadText(const std::string& name) const { return folder.Read(name).value_or("<missing>"); }
    Json ReadJson(const std::string& name) const { return Json::parse(ReadText(name)); }
    // Writes past the save code, so no backup or save number comes with the text. The temporary
    // stream closes at the end of the statement, before anything reads the file.
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Json here is the ordered variant, which keeps members as they stand in the file; the plain
    // one would sort them and hide a change of order.
    static std::vector<std::string> Keys(const Json& j) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : j.items()) keys.push_back(k);
        return keys;
    }
    // A saved game with some progress, as the next start finds it.
    void SaveProgress(const std::string& gold) {
        // The manager lives just for this call, so the next one has to get everything from disk.
        // Calling the helper twice continues the same game: the second call buys another island
        // and upgrades island 0 again.
        LoadManager m(folder, "English");
        m.Load_Data();
        m.player.resource.current_Gold = Amount::Parse(gold);
        m.player.resource.ticket = 9;
        m.mapData.island.Add();
        m.mapData.island.Upgrade(0);
        ASSERT_TRUE(m.Save_Data());
    }

    // Has to stay declared before folder, which is built from it; members are initialized in order
    // of declaration.
    fs::path dir;
    engine::DataFolder folder;
};

TEST_F(SaveData, FirstRunTakesTheSystemLanguage) {
    struct Case {
        const char* system;
        const char* saved;
    };
    for (const Case c : {Case{"Korean", "Korean"}, Case{"English", "English"}, Case{"French", "English"}}) {
        SCOPED_TRACE(c.system);
        // Without emptying the folder, the second case would find the first one's files and would
        // no longer be a first run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        LoadManager m(folder, c.system);
        m.Load_Data();
        EXPECT_EQ(m.player.language, c.saved);
        EXPECT_EQ(ReadJson("Load.json")["language"], c.saved);
        // The tables of that language are loaded.
        EXPECT_EQ(CSVReader::language.name, std::string("CSV/Language_") + c.saved);
    }
}

TEST_F(SaveData, FirstFileHoldsZeroGoldWhateverTheDefaults) {
    LoadManager m(folder, "English");
    // Set before Load_Data on purpose: the first file must hold zero even when the record in
    // memory already holds something else.
    m.player.resource.format_gold = "5000";
    m.player.resource.format_SecondGold = "77";
    m.Load_Data();
    const Json j = ReadJson("Load.json");
    EXPECT_EQ(j["resource"]["format_gold"], "0");
    EXPECT_EQ(j["resource"]["format_SecondGold"], "0");
    EXPECT_EQ(m.player.resource.current_Gold, Amount(0));
    EXPECT_TRUE(folder.Exists("Map_Load.json"));
}

TEST_F(SaveData, FilesHoldTheMembersInFieldOrder) {
    LoadManager m(folder, "English");
    m.Load_Data();
    m.mapData.island.Add();
    // 1.5 is exact in binary, so it is printed as 1.5 and the text search below can rely on it.
    m.mapData.dynamic_Building.Dynamic_Building_Create("Can", {1.5f, 0, -2}, {0, 90, 0});
    ASSERT_TRUE(m.Save_Data());

    const Json p = ReadJson("Load.json");
    // The save's number comes last, after the record's own members.
    EXPECT_EQ(Keys(p), (std::vector<std::string>{"language", "sound", "vibration", "resource", "character",
                                                 "saveGeneration"}));
    EXPECT_EQ(Keys(p["resource"]),
              (std::vector<std::string>{"current_Humun", "current_happiness", "format_gold",
                                        "format_SecondGold", "ticket", "quest_Currenty", "questLevel"}));
    EXPECT_EQ(Keys(p["character"]), std::vector<std::string>{"unlockCharacters"});
    const Json map = ReadJson("Map_Load.json");
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"island", "dynamic_Building", "placed_Object", "saveGeneration"}));
    EXPECT_EQ(p["saveGeneration"], map["saveGeneration"]);
    EXPECT_EQ(Keys(map["island"]),
              (std::vector<std::string>{"activity", "gold", "cost", "level", "minionCount", "resourceTime",
                                        "automatic", "subject", "bonusGold", "CostDiminish"}));
    EXPECT_EQ(Keys(map["dynamic_Building"]),
              (std::vector<std::string>{"spawnPosition", "building_Type", "building_Pos", "building_Rot"}));
    EXPECT_EQ(Keys(map["dynamic_Building"]["building_Pos"][0]), (std::vector<std::string>{"x", "y", "z"}));
    // Pretty-printed: one member per line.
    EXPECT_NE(ReadText("Load.json").find("\n    \"sound\": true,\n"), std::string::npos);
    EXPECT_NE(ReadText("Map_Load.json").find("\"x\": 1.5"), std::string::npos);
}

TEST_F(SaveData, ProgressSurvivesARestart) {
    // Thirty digits do not fit in 64 bits, so this fails if the amount passes through a built-in
    // number type on its way to the file or back.
    SaveProgress("123456789012345678901234567890");
    LoadManager m(folder, "Korean");
    m.Load_Data();
    EXPECT_EQ(m.player.language, "English");  // not a first run any more
    EXPECT_EQ(m.player.resource.current_Gold, Amount::Parse("123456789012345678901234567890"));
    EXPECT_EQ(m.player.resource.ticket, 9);
    EXPECT_EQ(m.mapData.island.level, std::vector<int>{2});
    // Whole-number division gives 4: one upgraded island yielding 22 over a 5 s cycle.
    EXPECT_EQ(m.player.resource.second_Gold, Amount(22 / 5));
    EXPECT_EQ(m.player.character.unlockCharacters.size(),
              LoadManager::DefaultPlayer().character.unlockCharacters.size());
}

TEST_F(SaveData, EverySaveKeepsThePreviousFileAsBackup) {
    SaveProgress("100");
    SaveProgress("100");
    // Read before the next manager loads. The backup has to match this text exactly, which also
    // means that loading a sound save must not write a new one, since that would push this file
    // out of place.
    const std::string previous = ReadText("Load.json");
    LoadManager m(folder, "English");
    m.Load_Data();
    m.player.resource.current_Gold = Amount(999);
    ASSERT_TRUE(m.Save_Data());
    EXPECT_EQ(ReadText("Load.json.bak"), previous);
    EXPECT_EQ(ReadJson("Load.json")["resource"]["format_gold"], "999");
    EXPECT_FALSE(folder.Exists("Load.json.tmp"));
}

TEST_F(SaveData, ADamagedFileWithoutBackupKeepsEverySoundField) {
    WriteText("Load.json", R"({"language": "English", "sound": false,
        "resource": {"current_Humun": 4, "current_happiness": 120, "format_gold": "221501",
                     "format_SecondGold": "30", "ticket": -3, "quest_Currenty": "99999999999", "questLevel": 6},
        "character": {"unlockCharacters": ["Rabbit", 7]}})");
    WriteText("Map_Load.json", R"({"island": {"activity": [true, true], "gold": ["100", "2000"],
        "cost": ["700", "-14000"], "level": [12, 23], "minionCount": [1, 9], "resourceTime": [6.0, 8.0],
        "automatic": [false, true], "subject": [false, false], "bonusGold": [0, 30], "CostDiminish": [0, 20]}})");
    // The two files above mix good and bad values on purpose. Neither has a backup to fall back
    // on, so loading has to repair them field by field instead of dropping a whole file.
    LogCapture log;
    LoadManager m(folder, "English");
    m.Load_Data();
    const PlayerData::Resource& r = m.player.resource;
    EXPECT_EQ(r.current_Gold, Amount(221501));
    EXPECT_EQ(r.current_happiness, 120);
    EXPECT_EQ(r.current_Humun, 4);
    EXPECT_EQ(r.questLevel, 6);
    EXPECT_FALSE(m.player.sound);
    // A bad value is replaced by that field's own default, not by a common zero: the ticket count
    // takes the default player's.
    EXPECT_EQ(r.ticket, LoadManager::DefaultPlayer().resource.ticket);
    EXPECT_EQ(r.quest_Currenty, "0");
    EXPECT_EQ(m.player.character.unlockCharacters[0], "Rabbit");
    // The bad name is blanked, not removed, so later slots would keep their positions.
    EXPECT_EQ(m.player.character.unlockCharacters[1], "");
    const MapData::Island& s = m.mapData.island;
    EXPECT_EQ(s.level, (std::vector<int>{12, 23}));
    // A bad cost is taken from the island's own row in the balance table, here row 1, while the
    // cost of island 0 stays as saved.
    EXPECT_EQ(s.cost, (std::vector<std::string>{"700", CSVReader::balance.Text(1, "UPGRADE")}));
    EXPECT_EQ(s.minionCount, (std::vector<int>{1, 1}));
    EXPECT_EQ(s.bonusGold, (std::vector<int>{0, 30}));
    // One line a file, naming each bad field; the files themselves are kept aside.
    ASSERT_EQ(log.errors.size(), 2u) << log.AllErrors();
    for (const char* field :
         {"resource.ticket is -3", "resource.quest_Currenty is \"99999999999\", beyond 32 bits",
          "character.unlockCharacters[1] is number"})
        EXPECT_NE(log.errors[0].find(field), std::string::npos) << log.errors[0];
    for (const char* field : {"island.cost[1] is \"-14000\"", "island.minionCount[1] is 9, outside 1 to 5"})
        EXPECT_NE(log.errors[1].find(field), std::string::npos) << log.errors[1];
    EXPECT_TRUE(folder.Exists("Load.json.bad-1"));
    EXPECT_TRUE(folder.Exists("Map_Load.json.bad-1"));
    // What was kept is saved at once, as one save again.
    LoadManager again(folder, "English");
    LogCapture quiet;
    again.Load_Data();
    EXPECT_TRUE(quiet.errors.empty()) << quiet.AllErrors();
    EXPECT_EQ(again.player.resource.current_Gold, Amount(221501));
}

TEST_F(SaveData, OlderFilesWithMissingOrExtraMembersLoad) {
    // Absent members take defaults and unknown ones are ignored, both without an error; a wrong
    // value, in contrast, is reported.
    WriteText("Load.json", R"({"language": "Korean", "resource": {"format_gold": "250", "ticket": 3},
                               "character": {"unlockCharacters": ["Rabbit"]}, "extra": [1, 2]})");
    WriteText("Map_Load.json", R"({"island": {"gold": ["20"], "cost": ["100"], "resourceTime": [5]},
                                   "dynamic_Building": {"building_Type": [], "legacy": 1}})");
    LogCapture log;
    LoadManager m(folder, "English");
    m.Load_Data();
    EXPECT_TRUE(log.errors.empty()) << log.AllErrors();
    EXPECT_EQ(m.player.language, "Korean");
    EXPECT_TRUE(m.player.sound);
    EXPECT_EQ(m.player.resource.current_Gold, Amount(250));
    // The island would give 20 / 5 = 4 per second, yet the total is 0: with no format_SecondGold
    // in the file, loading does not work it out from the islands.
    EXPECT_EQ(m.player.resource.second_Gold, Amount(0));
    EXPECT_EQ(m.player.resource.ticket, 3);
    const auto& slots = m.player.character.unlockCharacters;
    ASSERT_EQ(slots.size(), LoadManager::DefaultPlayer().character.unlockCharacters.size());
    EXPECT_EQ(slots[0], "Rabbit");
    EXPECT_EQ(slots[1], "");
    const MapData::Island& s = m.mapData.island;
    // The file gives lists for gold, cost and resourceTime alone. The others are filled up to the
    // same length of one, since an island is one index across all of them.
    EXPECT_EQ(s.activity, std::vector<bool>{true});
    EXPECT_EQ(s.level, std::vector<int>{1});
    EXPECT_EQ(s.minionCount, std::vector<int>{1});
    EXPECT_EQ(s.CostDiminish, std::vector<int>{0});
}

TEST_F(SaveData, UnknownLanguageFallsBackToTheSystemsChoice) {
    WriteText("Load.json", R"({"language": "../../etc/passwd"})");
    LogCapture log;
    // The system language differs from the English fallback, so the result shows which of the two
    // replaced the unknown name.
    LoadManager m(folder, "Korean");
    m.Load_Data();
    EXPECT_EQ(m.player.language, "Korean");
    EXPECT_EQ(CSVReader::language.name, "CSV/Language_Korean");
    // One line for the map that is not there (the player file is), one for the language.
    ASSERT_EQ(log.errors.size(), 2u) << log.AllErrors();
    EXPECT_NE(log.errors[0].find("Map_Load.json and its backup are missing"), std::string::npos);
    EXPECT_NE(log.errors[1].find("unknown language \"../../etc/passwd\""), std::string::npos);
}

TEST_F(SaveData, AutosaveWritesAfterTheIntervalOfPlay) {
    LoadManager m(folder, "English");
    m.Load_Data();
    m.autosaveSeconds = 30;
    m.player.resource.current_Gold = Amount(10);
    // 29 * 60 frames make 29 s, just short of the 30 s interval. The 61 frames that follow bring
    // it to about 30.02 s; the one beyond a full second leaves room for rounding in the summed
    // frame times.
    for (int frame = 0; frame < 29 * 60; ++frame) m.Autosave(1.f / 60);
    m.WaitForSaves();
    EXPECT_EQ(ReadJson("Load.json")["resource"]["format_gold"], "0");
    for (int frame = 0; frame < 61; ++frame) m.Autosave(1.f / 60);
    m.WaitForSaves();
    EXPECT_EQ(ReadJson("Load.json")["resource"]["format_gold"], "10");

    // A pause save restarts the interval, and the pause waits for its write.
    m.player.resource.current_Gold = Amount(20);
    for (int frame = 0; frame < 20 * 60; ++frame) m.Autosave(1.f / 60);
    m.OnApplicationPause(true);
    EXPECT_EQ(ReadJson("Load.json")["resource"]["format_gold"], "20");
    m.player.resource.current_Gold = Amount(30);
    // 20 s before the pause and 20 s after it would exceed 30 s together, so the file keeps 20
    // only if the pause set the timer back.
    for (int frame = 0; frame < 20 * 60; ++frame) m.Autosave(1.f / 60);
    m.WaitForSaves();
    EXPECT_EQ(ReadJson("Load.json")["resource"]["format_gold"], "20");
    // Quitting saves whatever the timer says, and the file is read right after without
    // WaitForSaves.
    m.OnApplicationQuit();
    EXPECT_EQ(ReadJson("Load.json")["resource"]["format_gold"], "30");
}

TEST_F(SaveData, AutosaveCanBeSwitchedOff) {
    LoadManager m(folder, "English");
    m.Load_Data();
    m.autosaveSeconds = 0;
    m.player.resource.current_Gold = Amount(10);
    // An hour in one step would pass any ordinary interval. An interval of 0 means no autosave,
    // not a save in every frame.
    m.Autosave(3600);
    m.WaitForSaves();
    EXPECT_EQ(ReadJson("Load.json")["resource"]["format_gold"], "0");
}

}  // namespace
