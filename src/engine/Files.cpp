#include "engine/Files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {

DataFolder::DataFolder(fs::path root_) : root(std::move(root_)) {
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

bool DataFolder::WriteAtomic(const std::string& fileName, const std::string& contents) const {
    return WriteFileAtomic(PathOf(fileName), contents);
}

std::optional<std::string> DataFolder::Read(const std::string& fileName) const {
    return ReadWholeFile(PathOf(fileName));
}

bool DataFolder::Exists(const std::string& fileName) const {
    std::error_code ec;
    return fs::exists(PathOf(fileName), ec);
}

std::optional<fs::path> DataFolder::MoveAside(const std::string& fileName) const {
    fs::path from = PathOf(fileName);
    for (int n = 1; n < 1000; ++n) {
        fs::path to = PathOf(fileName + ".bad-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(to, ec)) continue;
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

namespace {
// Writes and fsyncs a file; false on any failure.
bool WriteDurably(const fs::path& file, const std::string& contents) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}
}  // namespace

bool WriteFileAtomic(const fs::path& target, const std::string& contents,
                     bool (*beforeRename)(const fs::path& temporary)) {
    fs::path temporary = target;
    temporary += ".tmp";
    std::error_code ec;
    if (!WriteDurably(temporary, contents)) {
        LogError("cannot write " + temporary.string());
        fs::remove(temporary, ec);
        return false;
    }
    if (beforeRename && !beforeRename(temporary)) {
        fs::remove(temporary, ec);
        return false;
    }
    if (fs::exists(target, ec)) {
        fs::path backup = target;
        backup += ".bak";
        // Copy rather than move, so the target never goes missing even for an instant.
        fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
        if (ec) LogWarning("cannot keep a backup of " + target.string() + ": " + ec.message());
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        LogError("cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

}  // namespace engine
