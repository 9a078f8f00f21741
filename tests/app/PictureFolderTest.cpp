// Where the desktop keeps photos and how one is kept: the pictures folder named by the
// environment, by user-dirs.dirs or by the home; photos that never replace one already there;
// a folder that cannot take one fails with its reason and leaves nothing behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/PictureFolder.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using app::DesktopDirs;

// Builds a 4 x 3 picture with four bytes a pixel, 48 bytes in all, each set to shade, alpha
// included. Different shades are what lets a test tell two saved files apart.
CapturedFrame Frame(std::uint8_t shade) {
    CapturedFrame frame;
    frame.width = 4;
    frame.height = 3;
    frame.rgba.assign(4 * 3 * 4, shade);
    return frame;
}

// Reads in binary so that bytes such as the line ends in a PNG signature arrive unchanged. A file
// that cannot be opened gives an empty string, which IsPng then turns down.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks at the eight signature bytes alone; the picture behind them is not decoded.
bool IsPng(const fs::path& file) {
    return Contents(file).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

// Directory iteration has no fixed order, so the names are sorted before a comparison. A space
// sorts before a full stop, which puts "ScreenShot 2.png" ahead of "ScreenShot.png".
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PicturesDir, UserDirsLinesAreReadAsTheDesktopWritesThem) {
    struct Case {
        const char* text;
        std::optional<fs::path> expected;
    };
    const std::string home = "/home/ana";
    // The accepted forms are an absolute path, $HOME alone and $HOME followed by a slash. A
    // carriage return before the line end is ignored, and of two lines for the same folder the
    // later one counts. Everything else gives nullopt, so that the caller can go on to its next
    // choice.
    for (const Case& c : {
             Case{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", fs::path("/home/ana/Pictures")},
             Case{"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                  fs::path("/home/ana/Bilder")},
             Case{"XDG_PICTURES_DIR=\"/srv/photos\"\r\n", fs::path("/srv/photos")},
             Case{"XDG_PICTURES_DIR=\"$HOME\"", fs::path("/home/ana")},
             Case{"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", fs::path("/home/ana/B")},
             Case{"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},      // neither absolute nor under $HOME
             Case{"XDG_PICTURES_DIR=\"$HOMEBOY/x\"\n", std::nullopt},    // not $HOME
             Case{"XDG_PICTURES_DIR=\"../../etc\"\n", std::nullopt},
             Case{"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", std::nullopt},
             Case{"", std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(app::PicturesDirFromUserDirs(c.text, home), c.expected);
    }
}

TEST(PicturesDir, TheEnvironmentComesFirstThenUserDirsThenTheHome) {
    const fs::path home = CleanTestFolder("app");
    const fs::path config = home / ".config";
    fs::create_directories(config);
    // The temporary stream closes at the end of this statement, so the line is on disk before
    // PicturesFolder reads it. "Fotos" differs from the fallback "Pictures", which shows which
    // source answered.
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    const std::string h = home.string();

    // The three strings are the home, the pictures folder from the environment and the
    // configuration folder. An empty one counts as not set.
    EXPECT_EQ(app::PicturesFolder({h, "/mnt/shots", ""}), fs::path("/mnt/shots"));
    EXPECT_EQ(app::PicturesFolder({h, "$HOME/Snaps", ""}), home / "Snaps");
    EXPECT_EQ(app::PicturesFolder({h, "", ""}), home / "Fotos");
    EXPECT_EQ(app::PicturesFolder({h, "relative/dir", ""}), home / "Fotos") << "a relative name is no folder";
    // No user-dirs.dirs lies in that folder, and the one under .config must not be read instead,
    // so the answer drops to Pictures in the home.
    EXPECT_EQ(app::PicturesFolder({h, "", (home / "elsewhere").string()}), home / "Pictures")
        << "XDG_CONFIG_HOME names where user-dirs.dirs is looked for";
    EXPECT_EQ(app::PhotoFolder({h, "", ""}), home / "Fotos" / "GameNamePhoto");
    // With no home there is nothing to build on, and the result is an empty path, which
    // SavePicture refuses.
    EXPECT_EQ(app::PicturesFolder({"", "", ""}), fs::path());
}

TEST(SavePicture, TwoSavesGiveTwoFilesAndNeverReplaceOneThere) {
    // The test does not create this folder; the first save has to make it, parents included.
    const fs::path folder = CleanTestFolder("app") / "Pictures" / "GameNamePhoto";
    const SavedPicture first = app::SavePicture(folder, "ScreenShot", Frame(10));
    const SavedPicture second = app::SavePicture(folder, "ScreenShot", Frame(200));
    ASSERT_TRUE(first.ok) << first.error;
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(fs::path(first.path), folder / "ScreenShot.png");
    EXPECT_EQ(fs::path(second.path), folder / "ScreenShot 2.png");
    EXPECT_TRUE(IsPng(first.path));
    EXPECT_TRUE(IsPng(second.path));
    // The frames have shades 10 and 200, so equal bytes would mean that one photo had been written
    // under both names.
    EXPECT_NE(Contents(first.path), Contents(second.path));

    // A file the player put there under the next name stays as it was.
    std::ofstream(folder / "ScreenShot 3.png") << "mine";
    // Numbers 2 and 3 are both taken by now, one by a photo and one by the player's file, so the
    // search must go on to 4.
    const SavedPicture fourth = app::SavePicture(folder, "ScreenShot", Frame(90));
    ASSERT_TRUE(fourth.ok);
    EXPECT_EQ(fs::path(fourth.path), folder / "ScreenShot 4.png");
    EXPECT_EQ(Contents(folder / "ScreenShot 3.png"), "mine");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"ScreenShot 2.png", "ScreenShot 3.png", "ScreenShot 4.png",
                                                       "ScreenShot.png"}))
        << "no half-written file is left beside them";
}

TEST(SavePicture, AFolderThatCannotTakeAPhotoFailsWithItsReason) {
    const fs::path root = CleanTestFolder("app");
    std::ofstream(root / "a file") << "x";
    const fs::path readOnly = root / "read-only";
    fs::create_directories(readOnly);
    // Without the write bit no file can be created, while read and execute still let the test list
    // the folder and see that it is empty.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into a folder whatever its mode; /proc/self takes no new file from anyone.
    const fs::path unwritable = ::geteuid() == 0 ? fs::path("/proc/self") : readOnly;
    struct Case {
        const char* name;
        fs::path folder;
    };
    for (const Case& c : {Case{"read-only", unwritable}, Case{"under a file", root / "a file" / "GameNamePhoto"},
                          Case{"no home", fs::path()}}) {
        SCOPED_TRACE(c.name);
        const SavedPicture result = app::SavePicture(c.folder, "ScreenShot", Frame(50));
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        // Just the read-only folder can be checked for emptiness: /proc/self has entries of its
        // own, and the other two paths are not folders.
        if (!c.folder.empty() && fs::is_directory(c.folder) && c.folder == readOnly) {
            EXPECT_TRUE(fs::is_empty(c.folder)) << "nothing is left behind";
        }
    }
    // Gives the owner full access again, so that nothing working in this test folder later meets
    // one it cannot write in.
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST(SavePicture, AnEmptyFrameIsNoPhoto) {
    const fs::path folder = CleanTestFolder("app");
    EXPECT_FALSE(app::SavePicture(folder, "ScreenShot", CapturedFrame{}).ok);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(SavePicture, PixelsShortOfTheFramesSizeAreNoPhotoAndLeaveNothing) {
    const fs::path folder = CleanTestFolder("app");
    struct Case {
        const char* name;
        std::size_t bytes;
    };
    // Width and height stay at 4 x 3, which needs 48 bytes, while the buffer holds 0, 32 or 47.
    // Even one missing byte must be noticed before a file is made, or the encoder would read past
    // the end.
    for (const Case& c : {Case{"none", 0}, Case{"a row short", 4 * 2 * 4}, Case{"a byte short", 4 * 3 * 4 - 1}}) {
        SCOPED_TRACE(c.name);
        CapturedFrame frame = Frame(50);
        frame.rgba.resize(c.bytes);
        EXPECT_FALSE(app::SavePicture(folder, "ScreenShot", frame).ok);
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

}  // namespace
