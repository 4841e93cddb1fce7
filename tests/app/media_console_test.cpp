// The media panels of the generated menu driven through the console, on real files in the
// player's own folders (a throw-away home): the music player plays a folder of MP3s chosen
// in its browser and moves on with the keys stored; the video player shows moving pictures
// of an MP4 on its screen and moves on at its end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "console_fixture.h"
#include "support/media_files.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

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

}  // namespace
}  // namespace lintas::testing
