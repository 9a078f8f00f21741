// Every kind of bad file in place of each of the three files the game keeps (the player file,
// the map file, the settings), with and without a sound backup: the game never crashes, says
// in one line which file is bad and why, moves it aside untouched, uses the backup when it is
// sound and never lets a save overwrite sound data.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "EconomyFixture.h"
#include "economy/LoadManager.h"
#include "engine/Files.h"
#include "engine/Settings.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

enum class Target { Player, Map, Settings };

const char* FileOf(Target t) {
    switch (t) {
        case Target::Player:
            return "Load.json";
        case Target::Map:
            return "Map_Load.json";
        case Target::Settings:
            return "settings.json";
    }
    return "";
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const fs::path& file) {
    return engine::ReadWholeFile(file).value_or("<missing>");
}

// A bad thing to put in a file's place, and what the line about it says.
struct BadKind {
    const char* name;
    std::function<void(const fs::path&, Target)> make;
    const char* reason;
    std::vector<Target> targets;  // where this kind applies
};

const std::vector<Target> kAll{Target::Player, Target::Map, Target::Settings};
const std::vector<Target> kSaves{Target::Player, Target::Map};

auto Text(std::string text) {
    return [text](const fs::path& file, Target) { WriteText(file, text); };
}
auto TextFor(std::string player, std::string map, std::string settings = {}) {
    return [=](const fs::path& file, Target t) {
        WriteText(file, t == Target::Player ? player : t == Target::Map ? map : settings);
    };
}

const std::vector<BadKind>& BadKinds() {
    static const std::vector<BadKind> kinds = {
        {"truncated", Text(R"({"language": "English", "sound": tr)"), "is not valid JSON", kSaves},
        {"garbage", Text("\x7f\x45\x4c\x46 garbage \x01\x02"), "is not valid JSON", kSaves},
        {"empty", Text(""), "is not valid JSON", kSaves},
        {"not an object", Text("[1, 2, 3]"), "not a JSON object", kAll},
        {"no member of the record", Text("{}"), "is not a save", kSaves},
        {"another program's object", Text(R"({"a": "b"})"), "is not a save", kSaves},
        {"byte-order mark and no member", Text("\xEF\xBB\xBF{}"), "is not a save", kSaves},
        {"a section that is no object",
         TextFor(R"({"language": "English", "resource": []})", R"({"island": 7})"), "not an object", kSaves},
        {"a section that is a number", TextFor(R"({"resource": 7})", R"({"dynamic_Building": 7})"),
         "is number, not an object", kSaves},
        {"deep nesting", Text(std::string(100000, '[') + std::string(100000, ']')), "nests deeper than",
         kAll},
        {"too large", Text("{" + std::string((16u << 20) + 1, ' ') + "}"), "is larger than", kAll},
        {"a directory", [](const fs::path& file, Target) { fs::create_directories(file); }, "is a directory",
         kAll},
        {"a pipe", [](const fs::path& file, Target) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "is a pipe", kAll},
        {"a value out of bounds",
         TextFor(R"({"resource": {"quest_Currenty": "99999999999"}})", R"({"island": {"cost": ["-100"]}})"),
         "has bad fields", kSaves},
        {"a member of the wrong kind", TextFor(R"({"sound": "loud"})", R"({"island": {"level": [1.5]}})"),
         "has bad fields", kSaves},
    };
    return kinds;
}

// (kind, file, with a sound backup) for every file a kind applies to.
using Case = std::tuple<std::size_t, Target, bool>;

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (std::size_t k = 0; k < BadKinds().size(); ++k)
        for (Target t : BadKinds()[k].targets)
            for (bool backup : {false, true}) cases.emplace_back(k, t, backup);
    return cases;
}

class BadSave : public ::testing::TestWithParam<Case> {
protected:
    BadSave() : dir(CleanTestDir()), folder(dir) {}

    const BadKind& Kind() const { return BadKinds()[std::get<0>(GetParam())]; }
    Target Where() const { return std::get<1>(GetParam()); }
    bool SoundBackup() const { return std::get<2>(GetParam()); }
    fs::path File() const { return dir / FileOf(Where()); }

    // Progress saved twice, so that every file has a sound backup holding the same progress.
    void SaveProgress() {
        for (int run = 0; run < 2; ++run) {
            LoadManager m(folder, "English");
            m.Load_Data();
            m.player.resource.current_Gold = Amount(4242);
            m.player.resource.ticket = 9;
            if (m.mapData.island.Count() == 0) m.mapData.island.Add();
            m.mapData.island.level[0] = 7;
            ASSERT_TRUE(m.Save_Data());
        }
        engine::Settings settings(folder);
        settings.SetInt("Tutorial_Clear", 1);
        settings.SetInt("Tutorial_Level", 4);  // the second write keeps the first as the backup
    }

    fs::path dir;
    engine::DataFolder folder;
};

bool IsProgress(const LoadManager& m) {
    return m.player.resource.current_Gold == Amount(4242) && m.player.resource.ticket == 9 &&
           m.mapData.island.level == std::vector<int>{7};
}

TEST_P(BadSave, IsReportedSetAsideAndNeverCostsSoundData) {
    const BadKind& kind = Kind();
    SaveProgress();
    const fs::path backup = fs::path(File()) += ".bak";
    if (!SoundBackup()) fs::remove(backup);
    const std::string backupBytes = ReadText(backup);
    fs::remove(File());
    kind.make(File(), Where());
    const std::string badBytes = ReadText(File());

    LogCapture log;
    LoadManager m(folder, "English");
    m.Load_Data();
    engine::Settings settings(folder);

    // One line names the file and says what is wrong with it.
    int lines = 0;
    for (const std::string& line : log.errors)
        lines +=
            line.find(File().string()) != std::string::npos && line.find(kind.reason) != std::string::npos;
    EXPECT_EQ(lines, 1) << log.AllErrors();
    // Values are quoted as short prefixes: a line is the paths and a few words.
    for (const std::string& line : log.errors) EXPECT_LT(line.size(), 1000u) << "a line quotes too much";

    // The bad thing is kept aside as it was.
    const fs::path aside = fs::path(File()) += ".bad-1";
    ASSERT_TRUE(fs::exists(fs::symlink_status(aside))) << log.AllErrors();
    if (kind.name == std::string("a directory")) {
        EXPECT_TRUE(fs::is_directory(aside));
    } else if (kind.name == std::string("a pipe")) {
        EXPECT_TRUE(fs::is_fifo(aside));
    } else {
        EXPECT_EQ(ReadText(aside), badBytes);
    }

    if (SoundBackup()) {
        // The backup is used, and stays as it was.
        if (Where() == Target::Settings) {
            EXPECT_EQ(settings.GetInt("Tutorial_Clear"), 1);
        } else {
            EXPECT_TRUE(IsProgress(m)) << log.AllErrors();
        }
        EXPECT_EQ(ReadText(backup), backupBytes);
    } else if (Where() == Target::Player) {
        EXPECT_EQ(m.mapData.island.level, std::vector<int>{7}) << "the map file was sound";
    } else if (Where() == Target::Map) {
        EXPECT_EQ(m.player.resource.current_Gold, Amount(4242)) << "the player file was sound";
    }

    // Saving on never turns the kept data into defaults: what was loaded is what the next start
    // finds, and the bad copy is still there.
    const Amount gold = m.player.resource.current_Gold;
    const auto levels = m.mapData.island.level;
    ASSERT_TRUE(m.Save_Data());
    ASSERT_TRUE(m.Save_Data());
    LoadManager again(folder, "English");
    again.Load_Data();
    EXPECT_EQ(again.player.resource.current_Gold, gold);
    EXPECT_EQ(again.mapData.island.level, levels);
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
}

std::string CaseName(const ::testing::TestParamInfo<BadSave::ParamType>& info) {
    std::string name = BadKinds()[std::get<0>(info.param)].name;
    name += std::string("_in_") + FileOf(std::get<1>(info.param));
    name += std::get<2>(info.param) ? "_with_backup" : "_alone";
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKindInEveryFile, BadSave, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
