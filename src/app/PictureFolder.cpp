/*
 * Finds the folder for the player's photos and saves captured frames there as PNG files.
 * PhotoFolder asks PicturesFolder, which tries the environment, then the user-dirs.dirs file, then
 * the home folder; an empty path means no place was found and travels on to SavePicture, which
 * turns it into a failure. SavePicture writes the image under a temporary name in the target
 * folder, and Publish then gives it its final name. Failures come back as a SavedPicture with a
 * reason.
 */
#include "app/PictureFolder.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/Files.h"
#include "engine/Log.h"
#include "render/Screenshot.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kUserDirsLimit = 64 * 1024;  // the file is a dozen short lines

// An unset variable and an empty one look the same to the callers. The null test is needed because
// a std::string cannot be built from a null pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Returns a view into the caller's text, so that text must outlive it. A carriage return is
// dropped at the end only, which copes with CRLF lines.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "$HOME/Pictures" or "/srv/pictures"; anything else is not a folder the file may name.
std::optional<fs::path> Expand(std::string_view value, const std::string& home) {
    constexpr std::string_view kHome = "$HOME";
    if (value.substr(0, kHome.size()) == kHome) {
        std::string_view rest = value.substr(kHome.size());
        // What follows $HOME must be nothing or start with a slash: with home "/home/a",
        // "$HOME/Pictures" gives "/home/a/Pictures", while "$HOMER/x" is refused.
        if (home.empty() || (!rest.empty() && rest.front() != '/')) return std::nullopt;
        return fs::path(home + std::string(rest));
    }
    if (!value.empty() && value.front() == '/') return fs::path(std::string(value));
    return std::nullopt;
}

fs::path PhotoName(const std::string& name, int number) {
    return number == 1 ? name + ".png" : name + " " + std::to_string(number) + ".png";
}

// A name of our own for the file while it is written, so no half-written photo ever shows
// under a real name.
fs::path PartialName(const fs::path& folder) {
    // The process id separates running copies of the game and the counter separates saves within
    // one, as in ".photo-4242-1.part". The file sits in the target folder because a hard link
    // cannot cross file systems.
    static std::atomic<int> count{0};
    return folder / (".photo-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".part");
}

SavedPicture Failure(const fs::path& where, std::string why) {
    return {false, where.string(), std::move(why)};
}

// Gives the written file the first free name; a name already taken is never replaced.
SavedPicture Publish(const fs::path& partial, const fs::path& folder, const std::string& name) {
    for (int number = 1; number <= kMaxPhotoNumber; ++number) {
        const fs::path target = folder / PhotoName(name, number);
        std::error_code ec;
        // Creating the link fails when the name exists, so testing the name and claiming it are
        // one step, and two savers cannot both get it.
        fs::create_hard_link(partial, target, ec);
        if (!ec) {
            // The photo now has two names; removing the temporary one leaves the picture under its
            // real name.
            fs::remove(partial, ec);
            return {true, target.string(), ""};
        }
        if (ec == std::errc::file_exists) continue;
        // A folder without hard links (a FAT stick): a plain rename where the name is free.
        if (fs::exists(target, ec)) continue;
        fs::rename(partial, target, ec);
        if (!ec) return {true, target.string(), ""};
        fs::remove(partial, ec);
        return Failure(target, ec.message());
    }
    // All names are taken, so the temporary file is removed here and not left in the player's
    // folder.
    std::error_code ignored;
    fs::remove(partial, ignored);
    return Failure(folder / PhotoName(name, kMaxPhotoNumber), "every name up to this one is taken");
}

}  // namespace

DesktopDirs DesktopDirs::FromEnvironment() {
    // The values fill DesktopDirs by position. All three are strings, so a change in the order of
    // its fields would compile and mix them up.
    return {Environment("HOME"), Environment("XDG_PICTURES_DIR"), Environment("XDG_CONFIG_HOME")};
}

std::optional<fs::path> PicturesDirFromUserDirs(std::string_view text, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR";
    std::optional<fs::path> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // Moves on before the line is examined, so each continue below still makes progress. A
        // last line without a newline is handled too and empties the text.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.substr(0, kKey.size()) != kKey) continue;
        line = Trim(line.substr(kKey.size()));
        // The next character after the key must be '=', which keeps out longer names such as
        // XDG_PICTURES_DIR_OLD.
        if (line.empty() || line.front() != '=') continue;
        line = Trim(line.substr(1));
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
        // A later line that cannot be expanded also clears an earlier good one.
        found = Expand(line, home);  // the last line wins, as the desktop reads it
    }
    return found;
}

fs::path PicturesFolder(const DesktopDirs& dirs) {
    // A relative value is ignored and the search goes on to the file.
    if (auto named = Expand(dirs.picturesVariable, dirs.home)) return *named;
    // A relative XDG_CONFIG_HOME is passed over for ~/.config. With no home either, the path stays
    // empty and no file is read.
    fs::path config = !dirs.configHome.empty() && dirs.configHome.front() == '/' ? fs::path(dirs.configHome)
                      : dirs.home.empty()                                        ? fs::path()
                                                                                 : fs::path(dirs.home) / ".config";
    if (!config.empty()) {
        const engine::FileText file = engine::ReadRegularFile(config / "user-dirs.dirs", kUserDirsLimit);
        if (file.ok()) {
            if (auto named = PicturesDirFromUserDirs(file.text, dirs.home)) return *named;
        } else if (file.status == engine::FileText::Status::Unreadable) {
            engine::LogWarning("photos: " + (config / "user-dirs.dirs").string() + " " + file.error +
                               "; ~/Pictures is used");
        }
    }
    return dirs.home.empty() ? fs::path() : fs::path(dirs.home) / "Pictures";
}

fs::path PhotoFolder(const DesktopDirs& dirs) {
    fs::path pictures = PicturesFolder(dirs);
    // Appending the album to an empty path would give a relative one, and photos would land in the
    // working directory.
    return pictures.empty() ? pictures : pictures / kPhotoAlbum;
}

SavedPicture SavePicture(const fs::path& folder, const std::string& name, const CapturedFrame& frame) {
    if (folder.empty()) return Failure(folder, "there is no home folder to keep photos in");
    if (frame.width <= 0 || frame.height <= 0) return Failure(folder, "the photo is empty");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Failure(folder, ec.message());
    const fs::path partial = PartialName(folder);
    // Cleared first so that an error left by an earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    if (!render::WritePng(partial, frame.width, frame.height, frame.rgba)) {
        // Read before the remove below, which may change errno.
        const int error = errno;
        fs::remove(partial, ec);
        return Failure(folder, error ? std::strerror(error) : "the picture could not be written");
    }
    return Publish(partial, folder, name);
}

}  // namespace app
