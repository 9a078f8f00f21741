// The data folder's reads and writes on their own: what is no regular file is refused with
// its reason, a failing rename keeps the backup, a write cut short by a kill is finished or
// undone at the next start, and the writer thread writes the newest of what waits.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "EngineFixture.h"
#include "engine/Files.h"

using namespace engine;

namespace {

class FileWriterTest : public EngineTest {
protected:
    FileWriterTest() : folder(TempDir() / "data") {}
    // The hook is set for the whole process, not for one folder. Clearing it here keeps a test
    // that stops early at an ASSERT from passing its faults on to the next test.
    ~FileWriterTest() override { SetFileFaultHook({}); }
    DataFolder folder;
};

TEST_F(FileWriterTest, ReadsOnlyRegularFilesAndSaysWhyNot) {
    fs::create_directories(folder.PathOf("dir"));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a read
    // that did not check the kind of file first would hang.
    ASSERT_EQ(::mkfifo(folder.PathOf("pipe").c_str(), 0644), 0);
    // One byte over the limit of 100 that is passed to ReadFile below.
    ASSERT_TRUE(folder.WriteAtomic("big", std::string(101, 'x')));
    ASSERT_TRUE(folder.WriteAtomic("small", "hello"));
    struct Case {
        const char* name;
        FileText::Status status;
        const char* error;
    };
    const Case cases[] = {
        {"dir", FileText::Status::Unreadable, "is a directory"},
        {"pipe", FileText::Status::Unreadable, "is a pipe, not a file"},
        {"big", FileText::Status::Unreadable, "is larger than 100 bytes"},
        {"missing", FileText::Status::Missing, ""},
        {"small", FileText::Status::Read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileText read = folder.ReadFile(c.name, 100);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.error, c.error);
    }
    EXPECT_EQ(folder.ReadFile("small", 100).text, "hello");
    // Exists answers for a name of whatever kind, so a true result does not mean that ReadFile can
    // read it.
    EXPECT_TRUE(folder.Exists("pipe"));
    EXPECT_TRUE(folder.Exists("dir"));
}

// Two writes leave "two" in the file and "one" in the backup. The third fails at the step that
// would put the new contents in place, so both must stay as they were and both temporary files
// must go.
TEST_F(FileWriterTest, AFailingRenameKeepsTheFileAndItsBackup) {
    ASSERT_TRUE(folder.WriteAtomic("save", "one"));
    ASSERT_TRUE(folder.WriteAtomic("save", "two"));
    SetFileFaultHook([](FileStep step, const fs::path&) {
        return step == FileStep::Replace ? FileFault::Fails(EACCES) : FileFault{};
    });
    const FileResult result = folder.Write("save", "three");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "cannot replace " + folder.PathOf("save").string() + ": Permission denied");
    EXPECT_EQ(folder.Read("save"), "two");
    EXPECT_EQ(folder.Read("save.bak"), "one");
    EXPECT_FALSE(folder.Exists("save.tmp"));
    EXPECT_FALSE(folder.Exists("save.bak.tmp"));
    // The failing state lasts until a write succeeds, which the write of "four" then does.
    EXPECT_TRUE(folder.WritesFailing());
    SetFileFaultHook({});
    EXPECT_TRUE(folder.Write("save", "four"));
    EXPECT_FALSE(folder.WritesFailing());
    // The backup takes what the file held before this write. That is "two", since "three" never
    // got there.
    EXPECT_EQ(folder.Read("save.bak"), "two");
}

TEST_F(FileWriterTest, AWriteCutShortIsFinishedOrUndoneAtTheNextStart) {
    struct Case {
        FileStep killedAt;
        const char* file;
        const char* bak;  // what the backup holds once recovered
    };
    // Killed at Replace, the file still holds "two", so its backup must remain "one". Killed at
    // RotateBackup, the file already holds "three", so recovery has to make "two" the backup.
    const Case cases[] = {
        {FileStep::Replace, "save", "one"},           // the new contents never replaced the file
        {FileStep::RotateBackup, "save.bak", "two"},  // they did; the backup was still to renew
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bak);
        fs::remove_all(folder.Root());
        fs::create_directories(folder.Root());
        ASSERT_TRUE(folder.WriteAtomic("save", "one"));
        ASSERT_TRUE(folder.WriteAtomic("save", "two"));
        SetFileFaultHook([&](FileStep step, const fs::path& file) {
            // Both the step and the file name must match, so the same step on another file goes
            // through.
            return step == c.killedAt && file.filename() == c.file ? FileFault::Halts() : FileFault{};
        });
        // A halt leaves the temporary files lying as a killed process would, whereas a failed step
        // cleans them up. That is why save.bak.tmp is still there for the recovery to find.
        EXPECT_TRUE(folder.Write("save", "three").halted);
        SetFileFaultHook({});
        EXPECT_TRUE(folder.Exists("save.bak.tmp"));
        folder.RecoverInterruptedWrite("save");
        EXPECT_FALSE(folder.Exists("save.bak.tmp"));
        EXPECT_EQ(folder.Read("save.bak"), c.bak);
    }
}

// The first job is held while two more are submitted. Only one job can wait, so the third takes
// the place of the second, which is never built and has no outcome.
TEST_F(FileWriterTest, WritesTheRunningJobAndTheNewestWaitingOne) {
    FileWriter writer(folder);
    std::atomic<bool> release = false;
    std::atomic<int> built = 0;
    const auto job = [&](std::string text) {
        // The text is copied into the job because the parameter is gone by the time the writer
        // thread runs it.
        return [&, text]() -> FileWriter::Files {
            ++built;
            while (!release) std::this_thread::yield();
            return {{"save", text}};
        };
    };
    // The test then spins until this job has started. Without that it could still be waiting when
    // the second is submitted, and would be replaced itself.
    const std::uint64_t first = writer.Submit(job("first"));
    while (built == 0) std::this_thread::yield();
    writer.Submit(job("second"));
    const std::uint64_t third = writer.Submit(job("third"));
    EXPECT_TRUE(writer.Busy());
    // Must come before Wait, as the first job spins until it sees this flag.
    release = true;
    writer.Wait();
    EXPECT_EQ(built, 2);
    const auto outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].id, first);
    EXPECT_EQ(outcomes[1].id, third);
    EXPECT_EQ(folder.Read("save"), "third");
    // Taking the outcomes empties the list, so each is reported once.
    EXPECT_TRUE(writer.TakeOutcomes().empty());
}

TEST_F(FileWriterTest, AJobThatThrowsIsAFailedWriteNotACrash) {
    FileWriter writer(folder);
    // An exception that left the writer's thread would end the whole process, so it has to be
    // caught there and turned into a result.
    writer.Submit([]() -> FileWriter::Files { throw std::runtime_error("invalid UTF-8 byte"); });
    writer.Wait();
    const auto outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result.error, "cannot prepare the files: invalid UTF-8 byte");
}

TEST_F(FileWriterTest, AGroupIsWrittenWholeOrNotAtAll) {
    ASSERT_TRUE(folder.WriteGroup({{"a", "a1"}, {"b", "b1"}}));
    // The disk fills up at the second file's temporary. The first file must not keep "a2" either,
    // as the two would then come from different saves.
    SetFileFaultHook([](FileStep step, const fs::path& file) {
        return step == FileStep::WriteTemporary && file.filename() == "b.tmp" ? FileFault::Fails(ENOSPC)
                                                                              : FileFault{};
    });
    const FileResult result = folder.WriteGroup({{"a", "a2"}, {"b", "b2"}});
    EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
    EXPECT_EQ(folder.Read("a"), "a1");
    EXPECT_EQ(folder.Read("b"), "b1");
    EXPECT_FALSE(folder.Exists("a.tmp"));
    EXPECT_FALSE(folder.Exists("b.tmp"));
}

}  // namespace
