#pragma once
// The persistent data folder, bounded reads that never hang, safe whole-file writes and a
// writer thread that takes them off the frame.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

// What became of a write. `error` says why it failed, with the system's reason ("cannot write
// /x/Load.json.tmp: No space left on device"); `warning` is a problem after the new contents
// were already in place (the backup could not be renewed).
struct FileResult {
    std::string error;
    std::string warning;
    bool halted = false;  // a fault hook stopped the write dead, as a kill would

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// The contents of a file, or why there are none. Only regular files are read: a directory or
// a pipe in a file's place is reported, never opened for reading (a pipe would block).
struct FileText {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;   // Read
    std::string error;  // Unreadable: "is a directory", "is larger than 16777216 bytes", ...

    bool ok() const { return status == Status::Read; }
};

// The steps of an atomic write, where a test can make a disk fail or a process die.
enum class FileStep {
    CreateTemporary,  // "<name>.tmp" opened
    WriteTemporary,   // its bytes written
    SyncTemporary,    // flushed to the disk
    KeepBackup,       // the current file linked (or copied) to "<name>.bak.tmp"
    Replace,          // "<name>.tmp" renamed over "<name>"
    RotateBackup,     // "<name>.bak.tmp" renamed over "<name>.bak"
    SyncFolder,       // the folder's entries flushed
};
struct FileFault {
    enum class Kind { None, Fail, Halt };
    Kind kind = Kind::None;
    int error = 0;  // Fail: the errno the step reports

    static FileFault Fails(int errnoValue) { return {Kind::Fail, errnoValue}; }
    static FileFault Halts() { return {Kind::Halt, 0}; }
};
// Asked before each step with the file it acts on. A Halt leaves everything exactly as it is
// (no clean-up runs). Tests only; empty removes the hook. Set it while no write runs.
using FileFaultHook = std::function<FileFault(FileStep step, const fs::path& file)>;
void SetFileFaultHook(FileFaultHook hook);

// The folder that holds saves and settings: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>,
// unless the app overrides it (--data-dir). Copies of a folder share what they know of the
// health of its writes.
class DataFolder {
public:
    explicit DataFolder(fs::path root);
    static fs::path DefaultRoot(const std::string& appName);

    const fs::path& Root() const { return root; }
    fs::path PathOf(const std::string& fileName) const { return root / fileName; }

    // Writes the whole file atomically: "<name>.tmp" is written and flushed, the current file
    // is kept aside, the temporary is renamed over the target, and only then does the kept
    // copy become "<name>.bak". A failure leaves the file and its backup as they were. Any
    // thread; nothing is logged.
    FileResult Write(const std::string& fileName, const std::string& contents) const;
    // Write, logging a failure with its reason (main thread).
    FileResult WriteAtomic(const std::string& fileName, const std::string& contents) const;
    // Several files as one: every temporary is written and flushed first, then they replace
    // their targets one right after the other. A replacement that fails puts back the targets
    // already replaced, so the files are all new or all as they were.
    FileResult WriteGroup(const std::vector<std::pair<std::string, std::string>>& files) const;

    FileText ReadFile(const std::string& fileName, std::size_t maxBytes) const;
    // The text of a regular file of at most 64 MiB, else nothing.
    std::optional<std::string> Read(const std::string& fileName) const;
    // Anything by that name: a file, a directory, a pipe, a dangling link.
    bool Exists(const std::string& fileName) const;
    // Moves a bad file aside as "<name>.bad-<n>" (never deletes it); returns the new name.
    std::optional<fs::path> MoveAside(const std::string& fileName) const;
    // Finishes or undoes a write that a kill interrupted between replacing the file and
    // renewing its backup. Returns what it did ("" when there was nothing to do).
    std::string RecoverInterruptedWrite(const std::string& fileName) const;

    // Whether the last write of some file in this folder failed.
    bool WritesFailing() const;

private:
    struct Health;
    void Record(const std::string& fileName, const FileResult& result) const;

    fs::path root;
    std::shared_ptr<Health> health;
};

// Low-level form of the atomic write. `beforeRename` runs after the temporary is complete and
// before it replaces the target; returning false from it abandons the write.
FileResult WriteFileAtomic(const fs::path& target, const std::string& contents,
                           bool (*beforeRename)(const fs::path& temporary) = nullptr);
FileText ReadRegularFile(const fs::path& file, std::size_t maxBytes);
// A regular file of at most 64 MiB, else nothing.
std::optional<std::string> ReadWholeFile(const fs::path& file);
// Whether JSON text nests arrays and objects deeper than `limit`: a linear scan, so that text
// from outside is refused before a parser (or a later copy or dump) has to recurse that deep.
bool JsonNestsDeeper(std::string_view text, int limit);

// Writes groups of files on a thread of its own, so that the frame pays only for a snapshot.
// A job builds its files on that thread (from the snapshot it captured); a job still waiting
// when a newer one comes is replaced by it. Outcomes are collected on the main thread.
class FileWriter {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;  // name, contents
    using Job = std::function<Files()>;
    struct Outcome {
        std::uint64_t id = 0;
        FileResult result;
    };

    explicit FileWriter(DataFolder folder);
    // Finishes the running and the waiting job, then stops the thread.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Returns the job's id; a replaced job never runs and has no outcome.
    std::uint64_t Submit(Job job);
    // Until no job waits or runs.
    void Wait();
    bool Busy() const;
    // The outcomes of the jobs finished since the last call, oldest first.
    std::vector<Outcome> TakeOutcomes();

private:
    void Run();

    DataFolder folder;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<std::pair<std::uint64_t, Job>> waiting;
    bool running = false;
    bool stopping = false;
    std::uint64_t lastId = 0;
    std::vector<Outcome> finished;
    std::thread thread;
};

}  // namespace engine
