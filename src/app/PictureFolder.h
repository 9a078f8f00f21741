#pragma once
// Where the desktop keeps the player's photos, and keeping one there: the pictures folder the
// desktop names (XDG_PICTURES_DIR from the environment, else from user-dirs.dirs, else
// ~/Pictures), in the album folder named for the game, as PNG files that never replace one
// already there ("ScreenShot.png", then "ScreenShot 2.png", ...).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/WatchMode.h"

namespace app {

inline constexpr const char* kPhotoAlbum = "GameNamePhoto";
inline constexpr int kMaxPhotoNumber = 9999;  // "ScreenShot 9999.png" is the last name tried

// What the environment says, read once by the caller.
struct DesktopDirs {
    std::string home;              // $HOME
    std::string picturesVariable;  // $XDG_PICTURES_DIR
    std::string configHome;        // $XDG_CONFIG_HOME
    static DesktopDirs FromEnvironment();
};

// The XDG_PICTURES_DIR line of a user-dirs.dirs text, "$HOME" expanded. Nothing when the line
// is missing, or its value is neither absolute nor under $HOME (the file's own rule).
std::optional<std::filesystem::path> PicturesDirFromUserDirs(std::string_view text, const std::string& home);

// The pictures folder; empty when nothing names one and there is no home.
std::filesystem::path PicturesFolder(const DesktopDirs& dirs);
// The album inside it.
std::filesystem::path PhotoFolder(const DesktopDirs& dirs);

// Writes frame into folder (made when missing) under the first free name.
SavedPicture SavePicture(const std::filesystem::path& folder, const std::string& name, const CapturedFrame& frame);

}  // namespace app
