#pragma once
// The persistent data folder and safe whole-file writes.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

namespace fs = std::filesystem;

// The folder that holds saves and settings: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>,
// unless the app overrides it (--data-dir).
class DataFolder {
public:
    explicit DataFolder(fs::path root);
    static fs::path DefaultRoot(const std::string& appName);

    const fs::path& Root() const { return root; }
    fs::path PathOf(const std::string& fileName) const { return root / fileName; }

    // Writes the whole file atomically: a temporary file beside it is written and flushed,
    // the current file (if any) becomes "<name>.bak", then the temporary is renamed over
    // the target. A failure at any step leaves the old file as it was and returns false.
    bool WriteAtomic(const std::string& fileName, const std::string& contents) const;
    std::optional<std::string> Read(const std::string& fileName) const;
    bool Exists(const std::string& fileName) const;
    // Moves a bad file aside as "<name>.bad-<n>" (never deletes it); returns the new name.
    std::optional<fs::path> MoveAside(const std::string& fileName) const;

private:
    fs::path root;
};

// Low-level form of the atomic write, used by DataFolder and by tests that interrupt it.
// `beforeRename` runs after the temporary is complete and before it replaces the target;
// returning false from it abandons the write (the temporary is removed).
bool WriteFileAtomic(const fs::path& target, const std::string& contents,
                     bool (*beforeRename)(const fs::path& temporary) = nullptr);
std::optional<std::string> ReadWholeFile(const fs::path& file);

}  // namespace engine
