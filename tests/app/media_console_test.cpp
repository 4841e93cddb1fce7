// The media panels of the generated menu driven through the console, on real files in the
// player's own folders (a throw-away home): the music player plays a folder of MP3s chosen
// in its browser and moves on with the keys stored; the video player shows moving pictures
// of an MP4 on its screen and moves on at its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "console_fixture.h"
#include "platform/core/log.h"
#include "platform/device/clipboard.h"
#include "support/media_files.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

// What the waits below look for happens on other threads at the pace of the wall clock: the
// video's pictures follow its sound, which the audio device plays; pictures are written and
// thumbnails decoded on the media worker. A wait lets at least as much real time pass as the
// game time it steps, so a loaded machine cannot run the game's clock out before they are done.
std::function<bool()> AtWallPace(std::function<bool()> done, double step) {
    return [done = std::move(done), step] {
        std::this_thread::sleep_for(std::chrono::duration<double>(step));
        return done();
    };
}

class MediaConsole : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home_ = std::filesystem::temp_directory_path() /
                (std::string("lintas-home-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home_);
        for (const char* folder : {"Music", "Videos", "Pictures"})
            std::filesystem::create_directories(home_ / folder);
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        ConsoleTest::SetUp();
        LoadScene("Menu");  // as the game starts
        Ok(R"({"op":"frames","n":1})");
    }
    void TearDown() override {
        ConsoleTest::TearDown();
        std::filesystem::remove_all(home_);
    }

    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}
                      .dump())["value"];
    }
    json Call(const std::string& path, const std::string& component, const std::string& method) {
        return Ok(json{{"op", "call"}, {"path", path}, {"component", component},
                       {"method", method}}.dump())["value"];
    }
    void Click(const std::string& path) { Ok(json{{"op", "click"}, {"path", path}}.dump()); }
    std::string Pref(const std::string& key) {
        return Ok(R"({"op":"prefs"})")["strings"].value(key, std::string());
    }

    std::filesystem::path home_;
};

TEST_F(MediaConsole, TheMusicPanelPlaysAChosenFolderAndMovesOnWithTheKeysStored) {
    const auto music = home_ / "Music";
    ASSERT_TRUE(MakeMp3(music / "Lagu Pertama.mp3", 1.0, 330));
    ASSERT_TRUE(MakeMp3(music / "Lagu Kedua Ñasi.mp3", 1.0, 880));
    Click("Menu/Canvas/CanvasHome/MP3");
    Ok(R"({"op":"frames","n":1})");
    const std::string browser = "Menu/Canvas/CanvasMP3/Browser";
    ASSERT_TRUE(RunUntil([&] { return Call(browser, "FolderBrowser", "folder") == music.string(); }, 5));
    EXPECT_EQ(Call(browser, "FolderBrowser", "entryCount"), 2);

    Click(browser + "/Pilih");  // this folder
    EXPECT_EQ(Get("Menu/Canvas/CanvasMP3/FileDir", "Text", "text"), music.string());
    const json songs = Call("Menu/MP3Player", "MP3Manager", "songPaths");
    ASSERT_EQ(songs.size(), 2u);
    Click("Menu/Canvas/CanvasMP3/Putar");
    ASSERT_TRUE(RunUntil([&] { return Pref("LastMP3") == songs[0]; }, 5));
    EXPECT_EQ(Pref("FolderMP3"), music.string());
    EXPECT_TRUE(IsActive("Spectrum"));
    Ok(R"({"op":"seconds","s":0.3})");
    EXPECT_GT(Call("Menu/MP3Player", "SpectrumAnalyzer", "peak").get<float>(), 0.3f);

    ASSERT_TRUE(RunUntil([&] { return Pref("LastMP3") == songs[1]; }, 5));
    EXPECT_EQ(Get("Menu/Canvas/CanvasMP3/FileName", "Text", "text"),
              std::filesystem::path(songs[1].get<std::string>()).stem().string());
    Click("Menu/Canvas/CanvasMP3/Jeda");
    Ok(R"({"op":"seconds","s":2})");
    EXPECT_EQ(Pref("LastMP3"), songs[1]);  // paused: no advance
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(MediaConsole, TheVideoPanelShowsMovingPicturesAndMovesOnAtTheEnd) {
    const auto videos = home_ / "Videos";
    ASSERT_TRUE(MakeMp4(videos / "Perjalanan Satu.mp4", 1.0, 320, 180, 30, true));
    ASSERT_TRUE(MakeMp4(videos / "Perjalanan Dua é.mp4", 1.0, 320, 180, 30, false));
    Click("Menu/Canvas/CanvasHome/Video");
    Ok(R"({"op":"frames","n":1})");
    const std::string browser = "Menu/Canvas/CanvasVideo/Browser";
    const std::string player = "Menu/Canvas/CanvasVideo/Player";
    ASSERT_TRUE(RunUntil([&] { return Call(browser, "FolderBrowser", "folder") == videos.string(); }, 5));
    Click(browser + "/Pilih");
    Click("Menu/Canvas/CanvasVideo/Putar");  // the folder's first file, shown by its choice
    const json songs = Call(player, "VideoManager", "songPaths");
    ASSERT_EQ(songs.size(), 2u);
    ASSERT_TRUE(RunUntil(AtWallPace([&] { return Call(player, "VideoPlayer", "framesShown") > 2; }, 1.0 / 60),
                         5, 1.0 / 60));
    EXPECT_EQ(Pref("LastVideo"), songs[0]);
    EXPECT_EQ(Pref("FolderVideo"), videos.string());
    const std::string first = Ok(R"({"op":"screenshot","file":"video-a.png"})")["file"];
    ASSERT_TRUE(
        RunUntil(AtWallPace([&] { return Call(player, "VideoPlayer", "time") > 0.6; }, 1.0 / 60), 5, 1.0 / 60));
    const std::string second = Ok(R"({"op":"screenshot","file":"video-b.png"})")["file"];
    Ok(R"({"op":"frames","n":1})");
    ASSERT_FALSE(FileBytes(first).empty());
    EXPECT_NE(FileBytes(first), FileBytes(second));  // the picture on the screen moved

    ASSERT_TRUE(RunUntil(AtWallPace([&] { return Pref("LastVideo") == songs[1]; }, 0.1), 10));
    EXPECT_EQ(Get("Menu/Canvas/CanvasVideo/FileName", "Text", "text"),
              std::filesystem::path(songs[1].get<std::string>()).stem().string());
}

TEST_F(MediaConsole, AlbumAndTimeStampedShotsLandInTheirFoldersAndShowInTheViewerAndGrid) {
    const auto pictures = home_ / "Pictures";
    std::filesystem::create_directories(pictures / "Liburan");
    std::ofstream(pictures / "Liburan" / "rusak.JPG") << "not a picture";
    Click("Menu/Canvas/CanvasHome/Gallery");
    const std::string grid = "Menu/Canvas/CanvasGallery/Grid";
    const std::string viewer = "Menu/Canvas/CanvasGallery/Viewer";
    ASSERT_TRUE(RunUntil(AtWallPace([&] { return Call(grid, "GalleryAndroid", "filling") == false; }, 0.1), 5));
    EXPECT_EQ(Get("Menu/Canvas/CanvasGallery/Jumlah", "Text", "text"), "1 images found");
    EXPECT_EQ(Call(grid, "GalleryAndroid", "thumbnailCount"), 0);  // the broken one is left out

    Click("Menu/Canvas/CanvasGallery/FotoAlbum");
    Click("Menu/Canvas/CanvasGallery/FotoAlbum");  // twice in one moment: two pictures
    ASSERT_TRUE(RunUntil(AtWallPace([&] { return Get(viewer, "ScreenshotPreview", "files").size() == 2; }, 0.1), 5));
    const std::string album = Pref("Gallery");
    EXPECT_EQ(std::filesystem::path(album).parent_path(), pictures / "Lintas");
    EXPECT_EQ(std::filesystem::path(album).extension(), ".jpg");
    EXPECT_EQ(FileBytes(album).substr(0, 2), "\xFF\xD8");  // a JPEG
    EXPECT_EQ(Get(viewer, "ScreenshotPreview", "pathToFile"), album);
    EXPECT_EQ(Get("Menu/Canvas/CanvasGallery/Pratinjau", "Image", "color"), json({1, 1, 1, 1}));
    ASSERT_TRUE(RunUntil(AtWallPace([&] { return Call(grid, "GalleryAndroid", "thumbnailCount") == 2; }, 0.1), 5));
    EXPECT_EQ(Get("Menu/Canvas/CanvasGallery/Jumlah", "Text", "text"), "3 images found");

    LogCapture log;
    Click("Menu/Canvas/CanvasGallery/Bagikan");
    Ok(R"({"op":"frames","n":1})");
    EXPECT_EQ(Clipboard::text(), album);
    bool opened = false;
    for (const std::string& line : log.texts()) opened = opened || line.starts_with("Link: file:///");
    EXPECT_TRUE(opened);

    Click("Menu/Canvas/CanvasGallery/Screenshot");
    Ok(R"({"op":"frames","n":3})");
    int stamped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "data")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Screenshot") && name.ends_with(".png")) ++stamped;
    }
    EXPECT_EQ(stamped, 1);
    EXPECT_TRUE(IsActive("Kilat(Clone)"));  // the flash
    Ok(R"({"op":"seconds","s":1})");
    EXPECT_FALSE(IsActive("Kilat(Clone)"));
}

}  // namespace
}  // namespace lintas::testing
