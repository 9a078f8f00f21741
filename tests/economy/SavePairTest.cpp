// The two save files as one save: a kill at any step of a save, a failing disk, a failing
// rename; the game always loads a player file and a map file of the same save, keeps the old
// save when a new one cannot be written, and says so.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "EconomyFixture.h"
#include "economy/LoadManager.h"
#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;
using engine::FileFault;
using engine::FileStep;

// Save n holds n gold and level n on island 0, so a loaded pair shows which saves it came from.
void MakeSave(LoadManager& m, int n) {
    m.player.resource.current_Gold = Amount(n);
    if (m.mapData.island.Count() == 0) m.mapData.island.Add();
    m.mapData.island.level[0] = n;
}

struct Loaded {
    int goldSave, levelSave;
};

Loaded Load(const engine::DataFolder& folder) {
    LoadManager m(folder, "English");
    m.Load_Data();
    return {m.player.resource.current_Gold.ToInt32(),
            m.mapData.island.Count() ? m.mapData.island.level[0] : 0};
}

// Fails or stops the writes from the `skip`-th step on that matches `step` and `file`.
class Faults {
public:
    Faults(FileStep step, std::string file, FileFault fault) {
        engine::SetFileFaultHook([=, this](FileStep s, const fs::path& path) {
            if (halted) return FileFault::Halts();  // a dead process does nothing more
            if (s != step || path.filename() != file) return FileFault{};
            if (fault.kind == FileFault::Kind::Halt) halted = true;
            ++hits;
            return fault;
        });
    }
    ~Faults() { engine::SetFileFaultHook({}); }
    std::atomic<bool> halted = false;
    std::atomic<int> hits = 0;
};

class SavePair : public ::testing::Test {
protected:
    SavePair() : dir(CleanTestDir()), folder(dir) {}

    // Saves 1 to 3 written in full; the folder then holds save 3 and, as backups, save 2.
    void ThreeSaves() {
        LoadManager m(folder, "English");
        m.Load_Data();
        for (int n = 1; n <= 3; ++n) {
            MakeSave(m, n);
            ASSERT_TRUE(m.Save_Data());
        }
    }

    fs::path dir;
    engine::DataFolder folder;
};

TEST_F(SavePair, AKillAtAnyStepOfASaveLeavesOneWholeSave) {
    struct Step {
        FileStep step;
        const char* file;
    };
    // In the order a save takes them: both temporaries, both files kept aside, both replaced,
    // both backups renewed, the folder flushed.
    const Step steps[] = {
        {FileStep::CreateTemporary, "Load.json.tmp"},
        {FileStep::WriteTemporary, "Load.json.tmp"},
        {FileStep::SyncTemporary, "Load.json.tmp"},
        {FileStep::CreateTemporary, "Map_Load.json.tmp"},
        {FileStep::WriteTemporary, "Map_Load.json.tmp"},
        {FileStep::SyncTemporary, "Map_Load.json.tmp"},
        {FileStep::KeepBackup, "Load.json.bak.tmp"},
        {FileStep::KeepBackup, "Map_Load.json.bak.tmp"},
        {FileStep::Replace, "Load.json"},
        {FileStep::Replace, "Map_Load.json"},
        {FileStep::RotateBackup, "Load.json.bak"},
        {FileStep::RotateBackup, "Map_Load.json.bak"},
        {FileStep::SyncFolder, "Load.json"},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("killed before step " + std::to_string(i) + " on " + steps[i].file);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ThreeSaves();
        {
            LoadManager m(folder, "English");
            m.Load_Data();
            MakeSave(m, 4);
            Faults kill(steps[i].step, steps[i].file, FileFault::Halts());
            m.Save_Data();
            ASSERT_TRUE(kill.halted);
        }
        LogCapture log;
        const Loaded loaded = Load(folder);
        EXPECT_EQ(loaded.goldSave, loaded.levelSave) << log.AllErrors();
        // Killed once the player file was replaced: the previous pair, and a line saying so.
        const bool playerReplaced = i >= 9;
        const bool mapReplaced = i >= 10;
        EXPECT_EQ(loaded.goldSave, mapReplaced ? 4 : 3) << log.AllErrors();
        if (playerReplaced && !mapReplaced) {
            ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
            EXPECT_NE(log.errors[0].find("are not one save; loading save"), std::string::npos);
        } else {
            EXPECT_TRUE(log.errors.empty()) << log.AllErrors();
        }
        // And the start after that finds one whole save without a word.
        LogCapture quiet;
        const Loaded next = Load(folder);
        EXPECT_EQ(next.goldSave, loaded.goldSave);
        EXPECT_EQ(next.levelSave, loaded.levelSave);
        EXPECT_TRUE(quiet.errors.empty()) << quiet.AllErrors();
    }
}

TEST_F(SavePair, ASecondKillAfterAFallbackStillFindsAWholeSave) {
    ThreeSaves();
    for (int n = 4; n <= 5; ++n) {
        LoadManager m(folder, "English");
        m.Load_Data();
        MakeSave(m, n);
        Faults kill(FileStep::Replace, "Map_Load.json", FileFault::Halts());
        m.Save_Data();
    }
    const Loaded loaded = Load(folder);
    EXPECT_EQ(loaded.goldSave, loaded.levelSave);
}

TEST_F(SavePair, AFailingRenamePutsTheSaveBackAsItWas) {
    ThreeSaves();
    std::string before[4];
    const char* files[] = {"Load.json", "Load.json.bak", "Map_Load.json", "Map_Load.json.bak"};
    for (int i = 0; i < 4; ++i) before[i] = *folder.Read(files[i]);
    LogCapture log;
    {
        LoadManager m(folder, "English");
        m.Load_Data();
        MakeSave(m, 4);
        // The player file is replaced, the map file cannot be: the player file goes back.
        Faults fail(FileStep::Replace, "Map_Load.json", FileFault::Fails(EACCES));
        EXPECT_FALSE(m.Save_Data());
    }
    EXPECT_NE(log.AllErrors().find("cannot replace " + folder.PathOf("Map_Load.json").string() +
                                   ": Permission denied"),
              std::string::npos)
        << log.AllErrors();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(folder.Read(files[i]), before[i]) << files[i];
    for (const char* left :
         {"Load.json.tmp", "Map_Load.json.tmp", "Load.json.bak.tmp", "Map_Load.json.bak.tmp"})
        EXPECT_FALSE(folder.Exists(left)) << left;
    LogCapture quiet;
    const Loaded loaded = Load(folder);
    EXPECT_EQ(loaded.goldSave, 3);
    EXPECT_EQ(loaded.levelSave, 3);
    EXPECT_TRUE(quiet.errors.empty()) << quiet.AllErrors();
}

TEST_F(SavePair, AFailingDiskKeepsTheOldSaveAndSaysSoOnce) {
    struct Case {
        FileStep step;
        const char* file;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {FileStep::CreateTemporary, "Load.json.tmp", EROFS, "Read-only file system"},
        {FileStep::WriteTemporary, "Map_Load.json.tmp", ENOSPC, "No space left on device"},
        {FileStep::SyncTemporary, "Load.json.tmp", EIO, "Input/output error"},
        {FileStep::KeepBackup, "Load.json.bak.tmp", ENOSPC, "No space left on device"},
        {FileStep::Replace, "Load.json", EACCES, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ThreeSaves();
        const std::string before = *folder.Read("Load.json") + *folder.Read("Map_Load.json");
        LoadManager m(folder, "English");
        m.Load_Data();
        std::vector<std::string> told;
        m.saveFailed.Add([&](const std::string& why) { told.push_back(why); });
        LogCapture log;
        {
            Faults fail(c.step, c.file, FileFault::Fails(c.error));
            MakeSave(m, 4);
            EXPECT_FALSE(m.Save_Data());
            MakeSave(m, 5);
            m.QueueSave();  // an autosave fails the same way
            m.WaitForSaves();
            EXPECT_TRUE(m.SavingFails());
        }
        EXPECT_EQ(*folder.Read("Load.json") + *folder.Read("Map_Load.json"), before);
        ASSERT_EQ(told.size(), 1u) << "the player is told once, not at every save";
        EXPECT_NE(told[0].find(c.reason), std::string::npos) << told[0];
        EXPECT_EQ(log.errors.size(), 2u) << log.AllErrors();
        EXPECT_NE(log.AllErrors().find(c.reason), std::string::npos);
        EXPECT_TRUE(m.Folder().WritesFailing());

        // The disk recovers: saving works again, and a new failure is told again.
        EXPECT_TRUE(m.Save_Data());
        EXPECT_FALSE(m.SavingFails());
        EXPECT_EQ(Load(folder).goldSave, 5);
        Faults again(c.step, c.file, FileFault::Fails(c.error));
        m.Save_Data();
        EXPECT_EQ(told.size(), 2u);
    }
}

TEST_F(SavePair, ANewerSnapshotReplacesOneStillWaiting) {
    LoadManager m(folder, "English");
    m.Load_Data();
    // The writer is held inside its first job until released.
    std::atomic<bool> release = false;
    std::atomic<int> playerWrites = 0;
    engine::SetFileFaultHook([&](FileStep s, const fs::path& path) {
        if (s == FileStep::CreateTemporary && path.filename() == "Load.json.tmp") {
            ++playerWrites;
            while (!release) std::this_thread::yield();
        }
        return FileFault{};
    });
    MakeSave(m, 1);
    m.QueueSave();
    while (playerWrites == 0) std::this_thread::yield();
    for (int n = 2; n <= 9; ++n) {
        MakeSave(m, n);
        m.QueueSave();  // each replaces the one before it in the queue
    }
    release = true;
    m.WaitForSaves();
    engine::SetFileFaultHook({});
    EXPECT_EQ(playerWrites, 2) << "the running save and the newest one";
    EXPECT_EQ(Load(folder).goldSave, 9);
}

TEST_F(SavePair, PauseAndQuitWaitForTheWrite) {
    LoadManager m(folder, "English");
    m.Load_Data();
    MakeSave(m, 6);
    m.QueueSave();
    MakeSave(m, 7);
    m.OnApplicationPause(true);
    EXPECT_EQ(Load(folder).goldSave, 7);
    MakeSave(m, 8);
    m.OnApplicationQuit();
    EXPECT_EQ(Load(folder).goldSave, 8);
}

TEST_F(SavePair, FilesOfOneSaveShareItsNumberAndOlderFilesWithoutOneLoad) {
    ThreeSaves();
    const auto player = nlohmann::json::parse(*folder.Read("Load.json"));
    const auto map = nlohmann::json::parse(*folder.Read("Map_Load.json"));
    EXPECT_EQ(player["saveGeneration"], map["saveGeneration"]);
    EXPECT_EQ(nlohmann::json::parse(*folder.Read("Load.json.bak"))["saveGeneration"],
              player["saveGeneration"].get<int>() - 1);
    // Files from before the number existed are one save, and the files themselves, when they
    // are one save, come before backups of a higher number.
    ASSERT_TRUE(folder.WriteAtomic("Load.json", R"({"resource": {"format_gold": "3"}})"));
    ASSERT_TRUE(folder.WriteAtomic(
        "Map_Load.json", R"({"island": {"gold": ["1"], "cost": ["1"], "resourceTime": [5], "level": [3]}})"));
    LogCapture log;
    const Loaded loaded = Load(folder);
    EXPECT_EQ(loaded.goldSave, 3);
    EXPECT_EQ(loaded.levelSave, 3);
    EXPECT_TRUE(log.errors.empty()) << log.AllErrors();
}

}  // namespace
