// The folder browser: folders first then the filter's files, sorted, excluded extensions
// gone, paging, climbing and entering, a huge folder listed off the frame, a folder that
// cannot be read, and the choice reaching the player.
#include <gtest/gtest.h>

#include <fstream>

#include "media/folder_browser.h"
#include "media/media_browsers.h"
#include "media/mp3_manager.h"
#include "media_fixture.h"

namespace lintas {
namespace {

// Drives a folder browser through real directories, one frame at a time. MakeBrowser builds the
// scene by hand and keeps the component in browser_, so it has to run before Listed. A test then
// creates files under folder_, asks for a folder or a row, and steps the world until folder() and
// listed() show the result, because a listing arrives in some later frame. The last test connects
// a music player as receiver and follows one choice through to its song list.
class FolderBrowserTest : public testing::MediaWorld {
protected:
    // rowCount sets the page size the tests rely on: three rows give pages of at most three names.
    // Each row carries its Text on a child object, not on the row itself.
    FolderBrowser& MakeBrowser(int rowCount) {
        GameObject* object = world_.CreateGameObject("Browser");
        browser_ = object->AddComponent<FolderBrowser>();
        object->AddComponent<BrowserMP3>();
        browser_->folderText = NewText("Folder");
        browser_->pageText = NewText("Page");
        GameObject* rows = world_.CreateGameObject("Rows");
        for (int i = 0; i < rowCount; ++i) {
            GameObject* row = world_.CreateGameObject("Row" + std::to_string(i));
            row->transform().SetParent(&rows->transform());
            GameObject* label = world_.CreateGameObject("Label");
            label->transform().SetParent(&row->transform());
            label->AddComponent<Text>();
        }
        browser_->rows = rows;
        browser_->target = NewText("FileDir");
        return *browser_;
    }
    void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }
    // Also requires a non-empty folder, so a browser that has not shown one yet does not count as
    // ready.
    bool Listed() {
        return FramesUntil([&] { return browser_->listed() && !browser_->folder().empty(); });
    }

    FolderBrowser* browser_ = nullptr;
};

TEST_F(FolderBrowserTest, ShowsFoldersThenTheFiltersFilesAndPagesEntersAndClimbs) {
    const auto root = folder_ / "Musik";
    std::filesystem::create_directories(root / "Zapin");
    std::filesystem::create_directories(root / "Dangdut");
    for (const char* name : {"b.mp3", "A.MP3", "c.wav", "d.zip", ".tersembunyi.mp3"})
        Touch(root / name);
    FolderBrowser& browser = MakeBrowser(3);
    browser.target->SetText(root.string());  // the player's stored folder opens first
    ASSERT_TRUE(Listed());
    EXPECT_EQ(browser.folder(), root.string());
    // Two folders plus A.MP3 and b.mp3: the extension matches in either case, while c.wav, d.zip
    // and the dot file stay out.
    EXPECT_EQ(browser.entryCount(), 4);
    // Folders lead even though A.MP3 would sort before Dangdut by name.
    EXPECT_EQ(browser.pageNames(), (std::vector<std::string>{"Dangdut", "Zapin", "A.MP3"}));
    browser.NextPage();
    EXPECT_EQ(browser.pageNames(), (std::vector<std::string>{"b.mp3"}));
    browser.NextPage();  // no page past the last
    EXPECT_EQ(browser.pageNames(), (std::vector<std::string>{"b.mp3"}));

    browser.NextFilter();  // all files, still without the excluded ones
    ASSERT_TRUE(Listed());
    // Seven entries are on disk; the two folders, two MP3 files and c.wav make five.
    EXPECT_EQ(browser.entryCount(), 5);

    // The filter change must return to the first page for this to work: on page two, row 1 would
    // hold the fifth entry, not Zapin.
    browser.PressRow(1);  // into Zapin
    ASSERT_TRUE(FramesUntil([&] { return browser.folder() == (root / "Zapin").string(); }));
    browser.Up();
    ASSERT_TRUE(FramesUntil([&] { return browser.folder() == root.string(); }));
}

TEST_F(FolderBrowserTest, AHugeFolderListsOnTheWorkerAndAnUnreadableOneKeepsTheLastShown) {
    const auto huge = folder_ / "banyak";
    std::filesystem::create_directories(huge);
    for (int i = 0; i < 10000; ++i) Touch(huge / ("lagu" + std::to_string(i) + ".mp3"));
    FolderBrowser& browser = MakeBrowser(8);
    Frames(1);
    browser.Open(huge.string());
    // Both conditions matter, since listed() alone could be answered by a listing made before this
    // request.
    ASSERT_TRUE(FramesUntil([&] { return browser.folder() == huge.string() && browser.listed(); }));
    EXPECT_EQ(browser.entryCount(), 10000);
    EXPECT_EQ(browser.pageNames().size(), 8u);

    browser.Open((folder_ / "tidak ada").string());
    // Only listed() can be awaited here, because a failed open is expected to leave folder()
    // unchanged.
    ASSERT_TRUE(FramesUntil([&] { return browser.listed(); }));
    EXPECT_EQ(browser.folder(), huge.string());
    EXPECT_EQ(browser.pageText->text(), "Folder tidak bisa dibuka");
}

TEST_F(FolderBrowserTest, ChoosingAFolderOrAFileReachesThePlayer) {
    const auto root = folder_ / "Lagu";
    std::filesystem::create_directories(root);
    Touch(root / "satu.mp3");
    FolderBrowser& browser = MakeBrowser(4);
    GameObject* object = world_.CreateGameObject("MP3Player");
    MP3Manager* player = object->AddComponent<MP3Manager>();
    // Player and browser share one Text, so the folder the browser writes is the one the player
    // reads.
    player->FileDir = browser.target;
    player->FilePath = NewText("FilePath");
    player->FileName = NewText("FileName");
    browser.receiver = object;
    Frames(1);
    browser.Open(root.string());
    ASSERT_TRUE(FramesUntil([&] { return browser.folder() == root.string() && browser.listed(); }));
    // The folder's only entry is row 0, and one press must deliver both the folder and the file;
    // the checks follow without another frame.
    browser.PressRow(0);
    EXPECT_EQ(browser.target->text(), root.string());
    EXPECT_EQ(player->songs.size(), 1u);
    EXPECT_EQ(player->FilePath->text(), (root / "satu.mp3").string());
    EXPECT_EQ(player->FileName->text(), "satu");
}

}  // namespace
}  // namespace lintas
