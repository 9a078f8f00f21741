/*
 * Checks on real files that a data folder does not lose earlier contents when a write is cut off,
 * fails or brings garbage. Writes go to a temporary file that then replaces the old one, which is
 * kept as the backup. Settings are stored through the same folder, and fall back on that backup
 * when their file cannot be parsed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/Files.h"
#include "engine/Settings.h"

using namespace engine;

using FilesTest = EngineTest;

TEST_F(FilesTest, AtomicWriteKeepsPreviousAsBackup) {
    DataFolder folder(TempDir() / "data");
    ASSERT_TRUE(folder.WriteAtomic("save.json", "one"));
    ASSERT_TRUE(folder.WriteAtomic("save.json", "two"));
    EXPECT_EQ(folder.Read("save.json"), "two");
    EXPECT_EQ(folder.Read("save.json.bak"), "one");
    EXPECT_FALSE(folder.Exists("save.json.tmp"));
}

TEST_F(FilesTest, WriteInterruptedBeforeRenameLeavesOldFileIntact) {
    DataFolder folder(TempDir() / "data");
    ASSERT_TRUE(folder.WriteAtomic("save.json", "old and good"));
    // The process "dies" after the new contents are complete but before they replace the file.
    static bool temporaryWasComplete;
    temporaryWasComplete = false;
    // The callback runs between the finished temporary file and the rename; returning false gives
    // the write up at that point.
    bool ok = WriteFileAtomic(folder.PathOf("save.json"), "new", [](const fs::path& tmp) {
        temporaryWasComplete = ReadWholeFile(tmp) == std::optional<std::string>("new");
        return false;
    }).ok();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(temporaryWasComplete);
    EXPECT_EQ(folder.Read("save.json"), "old and good");
    EXPECT_FALSE(folder.Exists("save.json.tmp"));
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsAndSaysSo) {
    // The parent folders are not created on the way, so the write fails.
    EXPECT_FALSE(WriteFileAtomic(TempDir() / "no" / "such" / "dir" / "f", "x"));
}

// The number in the name goes up until it is free: the first bad file becomes f.bad-1, the second
// f.bad-2.
TEST_F(FilesTest, MoveAsideNeverOverwrites) {
    DataFolder folder(TempDir() / "data");
    for (const char* text : {"bad1", "bad2"}) {
        ASSERT_TRUE(folder.WriteAtomic("f", text));
        ASSERT_TRUE(folder.MoveAside("f"));
    }
    EXPECT_EQ(folder.Read("f.bad-1"), "bad1");
    EXPECT_EQ(folder.Read("f.bad-2"), "bad2");
    EXPECT_FALSE(folder.Exists("f"));
}

TEST_F(FilesTest, SettingsPersistAndSurviveGarbage) {
    DataFolder folder(TempDir() / "data");
    {
        Settings s(folder);
        s.SetInt("Tutorial_Level", 3);
        s.SetString("PREF_IDCU", "abc");
    }
    {
        Settings s(folder);
        EXPECT_EQ(s.GetInt("Tutorial_Level"), 3);
        EXPECT_EQ(s.GetString("PREF_IDCU"), "abc");
        EXPECT_EQ(s.GetInt("PREF_IDCU", -1), -1);  // a text asked for as an integer
        EXPECT_EQ(s.GetInt("missing", 7), 7);
    }
    // The garbage is moved aside and the backup (the last sound file) stands in for it.
    ASSERT_TRUE(folder.WriteAtomic("settings.json", "{not json"));
    Settings s(folder);
    EXPECT_EQ(s.GetInt("Tutorial_Level"), 3);
    EXPECT_EQ(folder.Read("settings.json.bad-1"), "{not json");
}
