// The music player on real MP3 files made by lame: the playlist rules as a table, what start
// shows, the keys written, the advance after each file (held while paused, cancelled by stop,
// replaced by a new play), and files or folders that do not play.
#include <gtest/gtest.h>

#include <fstream>

#include "media/mp3_manager.h"
#include "media/media_types.h"
#include "media_fixture.h"
#include "support/media_files.h"

namespace lintas {
namespace {

// Plays short generated MP3 files through a music player and watches it across frames. SetUp makes
// the folder, AddSong fills it, and MakePlayer wires the player to it; songs must be on disk
// before the first frame, when the player builds its list. Tests then call the player directly and
// observe the audio source, the stored keys and the pending advance. Expected names are taken from
// the player's own list, so most checks do not depend on the order in which the folder was read.
class MusicPlayer : public testing::MediaWorld {
protected:
    void SetUp() override {
        music_ = folder_ / "Musik Saya";
        std::filesystem::create_directories(music_);
    }

    // A fatal assertion inside a helper leaves only the helper; the calling test carries on, and
    // later checks may fail as a consequence.
    void AddSong(const std::string& name, double seconds = 1.0) {
        ASSERT_TRUE(testing::MakeMp3(music_ / name, seconds)) << name;
    }

    // The player as the menu wires it, started in the next frame.
    MP3Manager& MakePlayer() {
        GameObject* object = world_.CreateGameObject("MP3Player");
        source_ = object->AddComponent<AudioSource>();
        // Keeps the source from starting by itself, so any sound comes from the player's own
        // calls.
        source_->playOnAwake = false;
        player_ = object->AddComponent<MP3Manager>();
        player_->audioSource = source_;
        player_->FileName = NewText("FileName");
        player_->FilePath = NewText("FilePath");
        player_->FileDir = NewText("FileDir", music_.string());
        player_->status = NewText("Status");
        player_->simpleSpectrum = world_.CreateGameObject("Spectrum");
        return *player_;
    }

    // Gives an empty string for a missing clip as well as for a paused or stopped one. Needs
    // MakePlayer first, as source_ is null until then.
    std::string Playing() const { return source_->clip && source_->isPlaying() ? source_->clip->name() : ""; }
    // The fallback text makes a key that was never written distinguishable from one stored empty.
    std::string Key(const char* key) const { return PlayerPrefs::GetString(key, "(none)"); }
    // 300 frames are about five seconds at the 60 per second that Seconds assumes. It returns at
    // once, without stepping, if the name is already playing.
    bool PlayingSoon(const std::string& name) {
        return FramesUntil([&] { return Playing() == name; }, 300);
    }

    std::filesystem::path music_;
    AudioSource* source_ = nullptr;
    MP3Manager* player_ = nullptr;
};

TEST_F(MusicPlayer, ListsMp3FilesOfAnyCaseAndStartShowsTheFirstOverTheLastPlayed) {
    AddSong("lagu satu.mp3");
    AddSong("Kopi Susu ñ.MP3");
    std::ofstream(music_ / "rekaman.wav") << "RIFF";
    // A directory with a matching extension must not be taken for a song; of the four entries only
    // two are listed.
    std::filesystem::create_directory(music_ / "sub.mp3");
    PlayerPrefs::SetString("LastMP3", "/elsewhere/lama.mp3");
    MP3Manager& player = MakePlayer();
    Frames(1);
    ASSERT_EQ(player.songs.size(), 2u);
    for (const FileEntry& song : player.songs) EXPECT_EQ(LowerExtension(song.path), ".mp3");
    EXPECT_EQ(player.FilePath->text(), player.songs[0].path);
    EXPECT_EQ(player.FileName->text(), FileStem(player.songs[0].path));
}

TEST_F(MusicPlayer, NextAndPreviousWrapAtBothEndsAndEmptyListsReload) {
    MP3Manager& player = MakePlayer();
    player.FileDir->SetText((folder_ / "kosong").string());  // no such folder yet
    Frames(1);
    // These paths need not exist, because the table below only moves the index and never plays.
    player.songs = {{"/a/1.mp3", ".mp3"}, {"/a/2.mp3", ".mp3"}, {"/a/3.mp3", ".mp3"}};
    struct Step {
        int from;
        bool next;
        int to;
    };
    // With three songs the valid indexes are 0 to 2. Next from 2 gives 0 and previous from 0 gives
    // 2; indexes outside the list are brought back too, 7 to the first and -3 to the last.
    for (const Step& s : {Step{0, true, 1}, Step{2, true, 0}, Step{0, false, 2}, Step{1, false, 0},
                          Step{7, true, 0}, Step{-3, false, 2}}) {
        player.currentSong_index = s.from;
        const FileEntry* entry = s.next ? player.getNextSong() : player.getPreSong();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(player.currentSong_index, s.to) << s.from << (s.next ? " next" : " previous");
    }
    // An empty list is rebuilt from the folder first; still empty, nothing plays.
    player.songs.clear();
    // Index 2 no longer fits the emptied list, so the failed reload must also put it back to 0.
    player.currentSong_index = 2;
    player.NextSong();
    EXPECT_EQ(player.currentSong_index, 0);
    EXPECT_TRUE(player.songs.empty());
    Frames(5);
    EXPECT_EQ(Playing(), "");
}

TEST_F(MusicPlayer, PlayStoresTheKeysAndTheEndOfAFileStartsTheNext) {
    AddSong("a.mp3", 1.0);
    AddSong("b.mp3", 1.0);
    MP3Manager& player = MakePlayer();
    Frames(1);
    ASSERT_EQ(player.songs.size(), 2u);
    const std::string first = FileStem(player.songs[0].path);
    const std::string second = FileStem(player.songs[1].path);
    player.Play();
    // The folder key is checked before any frame runs, so Play writes it immediately; LastMP3 is
    // looked at only once the file sounds.
    EXPECT_EQ(Key("FolderMP3"), music_.string());
    ASSERT_TRUE(PlayingSoon(first));
    EXPECT_EQ(Key("LastMP3"), player.songs[0].path);
    EXPECT_TRUE(player.simpleSpectrum->activeSelf());
    // The countdown starts from the file's length, here one second, less the little already
    // played.
    EXPECT_NEAR(player.advanceIn(), 1.0, 0.1);
    // Nothing is called in between: the player's own advance starts the second file.
    ASSERT_TRUE(PlayingSoon(second));
    EXPECT_EQ(player.currentSong_index, 1);
    EXPECT_EQ(Key("LastMP3"), player.songs[1].path);
    EXPECT_EQ(player.FileName->text(), second);
    ASSERT_TRUE(PlayingSoon(first));  // past the last, the first again
}

TEST_F(MusicPlayer, PauseHoldsTheAdvanceStopCancelsItAndANewPlayReplacesIt) {
    AddSong("a.mp3", 1.0);
    AddSong("b.mp3", 1.0);
    MP3Manager& player = MakePlayer();
    Frames(1);
    const std::string first = FileStem(player.songs[0].path);
    player.Play();
    ASSERT_TRUE(PlayingSoon(first));
    Seconds(0.3);
    player.Pause();
    EXPECT_FALSE(player.simpleSpectrum->activeSelf());
    // -1 means no advance is pending.
    EXPECT_EQ(player.advanceIn(), -1.f);
    // Two seconds is well past the 0.7 left of the file, so an advance that kept running would
    // show.
    Seconds(2.0);
    EXPECT_EQ(player.currentSong_index, 0);  // still on its file
    // Compares the clip itself, since Playing() is empty while paused.
    EXPECT_EQ(source_->clip->name(), first);

    player.Play();  // from the start again
    ASSERT_TRUE(PlayingSoon(first));
    Seconds(0.5);
    player.Play();  // again: only this play's advance stays
    ASSERT_TRUE(PlayingSoon(first));
    // Now 1.2 seconds after the earlier play but only 0.7 into this one. Had the earlier advance
    // survived, it would have fired at 1.0 and moved the index to 1.
    Seconds(0.7);
    EXPECT_EQ(Playing(), first);
    EXPECT_EQ(player.currentSong_index, 0);

    player.Stop();
    EXPECT_EQ(player.advanceIn(), -1.f);
    Seconds(2.0);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(player.currentSong_index, 0);
}

TEST_F(MusicPlayer, FilesThatDoNotPlayAreNamedAndSkippedAndAFolderOfThemStops) {
    std::ofstream(music_ / "a rusak.mp3") << "not audio, only text that says so";
    std::ofstream(music_ / "b kosong.mp3");
    AddSong("c bagus.mp3", 1.0);
    MP3Manager& player = MakePlayer();
    Frames(1);
    ASSERT_EQ(player.songs.size(), 3u);
    int good = 0;
    for (size_t i = 0; i < player.songs.size(); ++i)
        if (FileStem(player.songs[i].path) == "c bagus") good = static_cast<int>(i);
    // The index wraps, so this is always a broken file: good 2 gives 0. The other broken one
    // follows, and the good one comes last, so both must be skipped before it plays.
    player.currentSong_index = NextIndex(good, 3);  // a broken one
    const std::string broken = FileStem(player.songs[size_t(player.currentSong_index)].path);
    // The shown path is set along with the index so that both name the same file when Play runs.
    player.setSongPath_Change(player.songs[size_t(player.currentSong_index)].path);
    player.Play();
    ASSERT_TRUE(FramesUntil([&] { return !player.status->text().empty(); }));
    EXPECT_NE(player.status->text().find(broken), std::string::npos);
    // A file that failed must not be remembered as the last one played.
    EXPECT_EQ(Key("LastMP3"), "(none)");
    ASSERT_TRUE(PlayingSoon("c bagus"));
    EXPECT_EQ(player.status->text(), "");

    // The folder goes away while a file plays: the rest fail, the player stops and says so.
    std::filesystem::remove_all(music_);
    // Waits for a message that begins with these words, for up to 900 frames, about 15 seconds, as
    // the playing file has to end and the others fail first.
    ASSERT_TRUE(FramesUntil([&] { return player.status->text().find("Tidak ada") == 0; }, 900));
    // A further three seconds would reveal a player still trying the list in a loop.
    Seconds(3.0);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(player.advanceIn(), -1.f);
}

}  // namespace
}  // namespace lintas
