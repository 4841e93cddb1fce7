// The video player in a world with the silent audio clock: pictures reach its texture while
// the sound plays, pause holds both, the end is told once, and a broken file is told to the
// error listeners without any end.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/audio_system.h"
#include <fstream>
#include "platform/core/world.h"
#include "platform/media/video_player.h"
#include "support/media_files.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Plays generated files through a VideoPlayer tied to an AudioSource, with a silent audio engine
// in place of a real device. The world is stepped by hand, and pictures, ends and errors show up
// as it steps. Decoding runs on its own thread in real time, so tests wait for a condition within
// a limit of frames instead of counting on an exact one. The listeners added in the constructor
// record ends and errors for the tests to check.
class VideoPlayerTest : public ::testing::Test {
protected:
    // The system is built from the world and the engine, so both must stay declared before it.
    // Members are made in that order and destroyed in reverse.
    VideoPlayerTest() : engine(AudioOutput::Silent), system(world, engine) {
        GameObject* object = world.CreateGameObject("Player");
        source = object->AddComponent<AudioSource>();
        // The source must not start on its own; in these tests Play on the player sets things
        // going.
        source->playOnAwake = false;
        player = object->AddComponent<VideoPlayer>();
        player->audioOutput = source;
        player->AddEndReached([this](VideoPlayer&) { ++ends; });
        player->AddErrorReceived([this](VideoPlayer&, const std::string& why) { errors.push_back(why); });
    }

    // Frames of the fixed clock, giving the decoder's thread a moment before each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            world.Step();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        // The condition is checked before each frame, so nothing runs if it already holds. On
        // reaching the limit it is asked once more, and false tells the caller it never came true.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }

    testing::TempFolder folder;
    World world;
    AudioEngine engine;
    AudioSystem system;
    AudioSource* source = nullptr;
    VideoPlayer* player = nullptr;
    int ends = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PicturesFollowTheSoundToTheEndWhichIsToldOnce) {
    const auto file = folder / "satu detik.mp4";
    ASSERT_TRUE(testing::MakeMp4(file, 1.0, 160, 90, 30, true));
    player->url = file.string();
    player->Play();
    ASSERT_TRUE(FramesUntil([&] { return player->framesShown() > 0; }, 300));
    EXPECT_EQ(player->texture()->width(), 160);
    EXPECT_EQ(player->texture()->height(), 90);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(player->texture()->bottomUp());
    // A changed version is how a new picture in the same texture is noticed.
    const uint64_t version = player->texture()->version();
    Frames(10);
    EXPECT_GT(player->texture()->version(), version);  // the picture moves
    EXPECT_NEAR(player->time(), source->time(), 1.0 / 60 + 1e-3);  // read before the audio pass

    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }, 600));
    EXPECT_FALSE(player->isPlaying());
    // One second at 30 pictures a second gives 30. Late ones may be dropped, but no picture may be
    // counted twice.
    EXPECT_LE(player->framesShown() + player->framesDropped(), 30);
    // Half a second more at sixty frames a second, in which a second end would show up.
    Frames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndPlayGoesOnFromThere) {
    const auto file = folder / "bisu.mp4";
    // This file has no sound, so pausing is tested without an audio track to follow.
    ASSERT_TRUE(testing::MakeMp4(file, 2.0, 64, 64, 30, false));
    player->url = file.string();
    player->Play();
    ASSERT_TRUE(FramesUntil([&] { return player->time() > 0.5; }, 300));
    player->Pause();
    const double held = player->time();
    const int shown = player->framesShown();
    Frames(40);
    // Exact equality is meant: while paused the time must not creep at all.
    EXPECT_EQ(player->time(), held);
    EXPECT_EQ(player->framesShown(), shown);
    player->Play();
    Frames(10);
    EXPECT_GT(player->time(), held);
    // Ten frames are about 0.17 seconds. Had the 40 paused frames been counted too, the time would
    // have jumped by more than 0.8 and failed here.
    EXPECT_LT(player->time(), held + 0.5);
}

TEST_F(VideoPlayerTest, ABrokenFileIsToldAsAnErrorNotAnEnd) {
    std::ofstream(folder / "rusak.mp4") << "not a video";
    player->url = (folder / "rusak.mp4").string();
    player->Play();
    // Play does not report the failure itself, so the test steps the world until the listener has
    // been told.
    ASSERT_TRUE(FramesUntil([&] { return !errors.empty(); }, 300));
    // The message has to name the file, so that the listener can tell which one failed.
    EXPECT_NE(errors[0].find("rusak.mp4"), std::string::npos);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace lintas
