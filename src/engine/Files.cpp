#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#if defined(__EMSCRIPTEN__)
#include "engine/web/WebStorage.h"
#endif

namespace engine {

namespace {

constexpr std::size_t kDefaultReadLimit = 64u << 20;

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}
FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}

FileFault FaultAt(FileStep step, const fs::path& file) {
    std::lock_guard lock(HookMutex());
    return Hook() ? Hook()(step, file) : FileFault{};
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// One step of a write: the fault hook's answer, else what the call returned. Sets `result`
// and returns false when the step did not succeed.
class Steps {
public:
    explicit Steps(FileResult& result_) : result(result_) {}

    // Runs `call` (which returns -1 and sets errno on failure) unless the hook says otherwise.
    template <typename Call>
    bool Do(FileStep step, const fs::path& file, const std::string& what, Call call) {
        const FileFault fault = FaultAt(step, file);
        if (fault.kind == FileFault::Kind::Halt) {
            result.halted = true;
            result.error = "stopped before it could " + what;
            return false;
        }
        int error = 0;
        if (fault.kind == FileFault::Kind::Fail)
            error = fault.error;
        else if (call() != 0)
            error = errno;
        if (error == 0) return true;
        result.error = "cannot " + what + ": " + Reason(error);
        return false;
    }

private:
    FileResult& result;
};

int WriteAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// "<target>.tmp" written and flushed to the disk.
bool PrepareTemporary(const fs::path& target, const std::string& contents, FileResult& result) {
    const fs::path temporary = WithSuffix(target, ".tmp");
    Steps steps(result);
    int fd = -1;
    if (!steps.Do(FileStep::CreateTemporary, temporary, "create " + temporary.string(), [&] {
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            return fd < 0 ? -1 : 0;
        })) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    bool ok = steps.Do(FileStep::WriteTemporary, temporary, "write " + temporary.string(), [&] {
        return WriteAll(fd, contents);
    }) && steps.Do(FileStep::SyncTemporary, temporary, "flush " + temporary.string(), [&] {
        return ::fsync(fd);
    });
    const int closed = ::close(fd);
    if (ok && closed != 0) {
        result.error = "cannot write " + temporary.string() + ": " + Reason(errno);
        ok = false;
    }
    if (!ok && !result.halted) {
        std::error_code ec;
        fs::remove(temporary, ec);
    }
    return ok;
}

// Opens `path` with `flags` and flushes it to the disk; -1 with errno set on failure.
int Flush(const fs::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return -1;
    int synced = ::fsync(fd);
    int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

int CopyFlushed(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        errno = ec.value();
        return -1;
    }
    return Flush(to, O_WRONLY);
}

// The current target kept as "<target>.bak.tmp": a second name for the same bytes where the
// file system has hard links, a flushed copy where it has not.
int KeepCurrent(const fs::path& target, const fs::path& kept) {
    std::error_code ec;
    fs::remove(kept, ec);
    if (::link(target.c_str(), kept.c_str()) == 0) return 0;
    if (errno == ENOENT) return -1;
    return CopyFlushed(target, kept);
}

// The folder's entries (a rename) are only durable once the folder itself is flushed.
int SyncFolderOf(const fs::path& file) {
#if defined(__EMSCRIPTEN__)
    // In the browser the folder is memory until it is copied to IndexedDB.
    web::PersistFiles();
#endif
    return Flush(file.has_parent_path() ? file.parent_path() : fs::path("."), O_RDONLY | O_DIRECTORY);
}

bool IsRegular(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(file, ec));
}

void RemoveAll(const std::vector<fs::path>& files) {
    std::error_code ec;
    for (const fs::path& f : files) fs::remove(f, ec);
}

std::vector<fs::path> Suffixed(const std::vector<fs::path>& targets, const char* suffix,
                               std::size_t from = 0) {
    std::vector<fs::path> out;
    for (std::size_t i = from; i < targets.size(); ++i) out.push_back(WithSuffix(targets[i], suffix));
    return out;
}

// Files written as one: every temporary is complete and flushed before the first target is
// touched; then each current target is kept aside ("<name>.bak.tmp"), the temporaries replace
// their targets one right after the other, and only then do the kept copies become the
// backups. A failing replacement puts back the targets already replaced, from their kept
// copies, so the files are all new or all as they were, and no backup is lost.
FileResult WriteTogether(const std::vector<std::pair<fs::path, const std::string*>>& files,
                         bool (*beforeRename)(const fs::path& temporary)) {
    FileResult result;
    Steps steps(result);
    std::vector<fs::path> targets;
    for (const auto& [target, contents] : files) targets.push_back(target);
    const std::vector<fs::path> temporaries = Suffixed(targets, ".tmp");
    const std::vector<fs::path> kept = Suffixed(targets, ".bak.tmp");
    const std::size_t n = targets.size();

    for (std::size_t i = 0; i < n; ++i) {
        if (PrepareTemporary(targets[i], *files[i].second, result)) continue;
        // Only the temporaries written here go: what stood in the way of this one stays.
        if (!result.halted)
            RemoveAll({temporaries.begin(), temporaries.begin() + static_cast<std::ptrdiff_t>(i)});
        return result;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!beforeRename || beforeRename(temporaries[i])) continue;
        RemoveAll(temporaries);
        result.error = "abandoned before replacing " + targets[i].string();
        return result;
    }
    std::vector<bool> had(n);
    for (std::size_t i = 0; i < n; ++i) {
        had[i] = IsRegular(targets[i]);
        if (!had[i] || steps.Do(FileStep::KeepBackup, kept[i], "keep a backup of " + targets[i].string(),
                                [&] { return KeepCurrent(targets[i], kept[i]); }))
            continue;
        if (!result.halted) {
            RemoveAll(kept);
            RemoveAll(temporaries);
        }
        return result;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (steps.Do(FileStep::Replace, targets[i], "replace " + targets[i].string(),
                     [&] { return std::rename(temporaries[i].c_str(), targets[i].c_str()); }))
            continue;
        if (result.halted) return result;
        for (std::size_t j = 0; j < i; ++j) {
            std::error_code ec;
            if (had[j])
                fs::rename(kept[j], targets[j], ec);
            else
                fs::remove(targets[j], ec);
            if (ec) result.error += "; cannot put back " + targets[j].string() + ": " + ec.message();
        }
        RemoveAll(Suffixed(targets, ".bak.tmp", i));
        RemoveAll(Suffixed(targets, ".tmp", i));
        return result;
    }
    // The new contents are in place: what fails from here on only costs the backups' renewal.
    FileResult late;
    Steps after(late);
    const auto warn = [&] {
        result.halted = late.halted;
        if (!late.halted) result.warning = late.error;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const fs::path backup = WithSuffix(targets[i], ".bak");
        if (had[i] && !after.Do(FileStep::RotateBackup, backup, "renew the backup " + backup.string(),
                                [&] { return std::rename(kept[i].c_str(), backup.c_str()); })) {
            warn();
            if (late.halted) return result;
        }
    }
    if (!after.Do(FileStep::SyncFolder, targets[0], "flush the folder of " + targets[0].string(),
                  [&] { return SyncFolderOf(targets[0]); }))
        warn();
    return result;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
    std::lock_guard lock(HookMutex());
    Hook() = std::move(hook);
}

// ---- reading -------------------------------------------------------------------------------

FileText ReadRegularFile(const fs::path& file, std::size_t maxBytes) {
    FileText out;
    // Non-blocking, so that a pipe in the file's place is seen for what it is, not waited on.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return out;
        out.status = FileText::Status::Unreadable;
        out.error = "cannot be opened: " + Reason(errno);
        return out;
    }
    struct stat info {};
    out.status = FileText::Status::Unreadable;
    if (::fstat(fd, &info) != 0) {
        out.error = "cannot be examined: " + Reason(errno);
    } else if (S_ISDIR(info.st_mode)) {
        out.error = "is a directory";
    } else if (!S_ISREG(info.st_mode)) {
        out.error = S_ISFIFO(info.st_mode) ? "is a pipe, not a file" : "is not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        out.status = FileText::Status::Read;
    }
    if (out.status != FileText::Status::Read) {
        ::close(fd);
        return out;
    }
    // Read to the end, but never past the limit, should the file grow meanwhile.
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = FileText::Status::Unreadable;
            out.error = "cannot be read: " + Reason(errno);
            break;
        }
        if (n == 0) break;
        out.text.append(buffer, static_cast<std::size_t>(n));
        if (out.text.size() > maxBytes) {
            out.status = FileText::Status::Unreadable;
            out.error = "is larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
    }
    ::close(fd);
    if (!out.ok()) out.text.clear();
    return out;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    FileText read = ReadRegularFile(file, kDefaultReadLimit);
    if (!read.ok()) return std::nullopt;
    return std::move(read.text);
}

bool JsonNestsDeeper(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// ---- writing -------------------------------------------------------------------------------

FileResult WriteFileAtomic(const fs::path& target, const std::string& contents,
                           bool (*beforeRename)(const fs::path& temporary)) {
    return WriteTogether({{target, &contents}}, beforeRename);
}

// ---- the data folder -----------------------------------------------------------------------

struct DataFolder::Health {
    std::mutex mutex;
    std::map<std::string, bool> failing;  // by file name: whether its last write failed
};

DataFolder::DataFolder(fs::path root_) : root(std::move(root_)), health(std::make_shared<Health>()) {
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) LogError("cannot create the data folder " + root.string() + ": " + ec.message());
}

fs::path DataFolder::DefaultRoot(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / appName;
    return fs::current_path() / ("." + appName);
}

void DataFolder::Record(const std::string& fileName, const FileResult& result) const {
    std::lock_guard lock(health->mutex);
    health->failing[fileName] = !result.ok();
}

bool DataFolder::WritesFailing() const {
    std::lock_guard lock(health->mutex);
    for (const auto& [name, failing] : health->failing)
        if (failing) return true;
    return false;
}

FileResult DataFolder::Write(const std::string& fileName, const std::string& contents) const {
    FileResult result = WriteFileAtomic(PathOf(fileName), contents);
    Record(fileName, result);
    return result;
}

FileResult DataFolder::WriteAtomic(const std::string& fileName, const std::string& contents) const {
    FileResult result = Write(fileName, contents);
    if (!result.ok()) LogError(result.error);
    if (!result.warning.empty()) LogWarning(result.warning);
    return result;
}

FileResult DataFolder::WriteGroup(const std::vector<std::pair<std::string, std::string>>& files) const {
    std::vector<std::pair<fs::path, const std::string*>> targets;
    for (const auto& [name, contents] : files) targets.emplace_back(PathOf(name), &contents);
    FileResult result = files.empty() ? FileResult{} : WriteTogether(targets, nullptr);
    for (const auto& [name, contents] : files) Record(name, result);
    return result;
}

FileText DataFolder::ReadFile(const std::string& fileName, std::size_t maxBytes) const {
    return ReadRegularFile(PathOf(fileName), maxBytes);
}

std::optional<std::string> DataFolder::Read(const std::string& fileName) const {
    return ReadWholeFile(PathOf(fileName));
}

bool DataFolder::Exists(const std::string& fileName) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(PathOf(fileName), ec));
}

std::optional<fs::path> DataFolder::MoveAside(const std::string& fileName) const {
    fs::path from = PathOf(fileName);
    for (int n = 1; n < 1000; ++n) {
        fs::path to = PathOf(fileName + ".bad-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(fs::symlink_status(to, ec))) continue;
        fs::rename(from, to, ec);
        if (ec) {
            LogError("cannot move " + from.string() + " aside: " + ec.message());
            return std::nullopt;
        }
        return to;
    }
    LogError("too many bad copies of " + from.string() + "; leaving it in place");
    return std::nullopt;
}

std::string DataFolder::RecoverInterruptedWrite(const std::string& fileName) const {
    const fs::path target = PathOf(fileName);
    const fs::path kept = WithSuffix(target, ".bak.tmp");
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(kept, ec))) return {};
    // Killed before the new contents replaced the file: the kept copy is the file itself.
    const bool same = fs::exists(target, ec) &&
                      (fs::equivalent(target, kept, ec) || ReadWholeFile(target) == ReadWholeFile(kept));
    if (same) {
        fs::remove(kept, ec);
        return ec ? "cannot remove " + kept.string() + ": " + ec.message() : std::string();
    }
    // Killed after: the kept copy is the previous file, the backup it was about to become.
    const fs::path backup = WithSuffix(target, ".bak");
    fs::rename(kept, backup, ec);
    if (ec) return "cannot renew " + backup.string() + " from " + kept.string() + ": " + ec.message();
    return "renewed " + backup.string() + " from an interrupted save";
}

// ---- the writer thread ---------------------------------------------------------------------

namespace {
FileResult WriteJob(const DataFolder& folder, const FileWriter::Job& job) {
    FileResult result;
    try {
        result = folder.WriteGroup(job());
    } catch (const std::exception& e) {
        result.error = std::string("cannot prepare the files: ") + e.what();
    } catch (...) {
        result.error = "cannot prepare the files";
    }
    return result;
}
}  // namespace

FileWriter::FileWriter(DataFolder folder_) : folder(std::move(folder_)) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

std::uint64_t FileWriter::Submit(Job job) {
    std::uint64_t id;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads in the browser: the job is written now, into the in-memory folder (a copy of
    // memory), and its outcome waits to be collected as a thread's would.
    id = ++lastId;
    finished.push_back({id, WriteJob(folder, job)});
    return id;
#endif
    {
        std::lock_guard lock(mutex);
        id = ++lastId;
        waiting.emplace(id, std::move(job));
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
    wake.notify_all();
    return id;
}

void FileWriter::Wait() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !waiting && !running; });
}

bool FileWriter::Busy() const {
    std::lock_guard lock(mutex);
    return waiting || running;
}

std::vector<FileWriter::Outcome> FileWriter::TakeOutcomes() {
    std::lock_guard lock(mutex);
    return std::exchange(finished, {});
}

void FileWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return waiting || stopping; });
        if (!waiting) return;  // stopping with nothing left to write
        auto [id, job] = std::move(*waiting);
        waiting.reset();
        running = true;
        lock.unlock();

        Outcome outcome{id, WriteJob(folder, job)};

        lock.lock();
        running = false;
        finished.push_back(std::move(outcome));
        idle.notify_all();
    }
}

}  // namespace engine
