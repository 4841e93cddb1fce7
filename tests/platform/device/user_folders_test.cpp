// The player's media folders from user-dirs text.
#include <gtest/gtest.h>

#include "platform/device/user_folders.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Covers finding the player's media folders, from parsing user-dirs text to the default names
// under the home folder. ParseEntry works on plain strings, so its cases need no files, while Get
// depends on environment variables that the second test sets first.
TEST(UserFolders, ReadsEntriesExpandsHomeAndSkipsWhatIsNotAFolder) {
    const char* text =
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
        "XDG_VIDEOS_DIR=\"/media/films\"\n"
        "XDG_PICTURES_DIR=\"relative/pics\"\n";
    EXPECT_EQ(UserFolders::ParseEntry(text, "XDG_MUSIC_DIR", "/home/ani"), "/home/ani/Musik");
    EXPECT_EQ(UserFolders::ParseEntry(text, "XDG_VIDEOS_DIR", "/home/ani"), "/media/films");
    EXPECT_EQ(UserFolders::ParseEntry(text, "XDG_PICTURES_DIR", "/home/ani"), std::nullopt);
    // Without a home folder the $HOME entry cannot become an absolute path, so there is no result.
    EXPECT_EQ(UserFolders::ParseEntry(text, "XDG_MUSIC_DIR", ""), std::nullopt);
    EXPECT_EQ(UserFolders::ParseEntry("", "XDG_MUSIC_DIR", "/home/ani"), std::nullopt);
}

TEST(UserFolders, FallsBackToTheHomeFolderNames) {
    const testing::TempFolder dir;
    // The folder holds no user-dirs file, which forces the fallback to the names under HOME.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    setenv("HOME", "/home/ani", 1);
    EXPECT_EQ(UserFolders::Get(UserFolder::Music), "/home/ani/Music");
    EXPECT_EQ(UserFolders::Get(UserFolder::Videos), "/home/ani/Videos");
    EXPECT_EQ(UserFolders::Get(UserFolder::Pictures), "/home/ani/Pictures");
}

}  // namespace
}  // namespace lintas
