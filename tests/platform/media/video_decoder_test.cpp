// The MP4 decoder on files ffmpeg makes: pictures in time order with their size, sound as
// stereo, a file without sound, and what it refuses (not MP4, empty, cut short, missing).
#include <gtest/gtest.h>

#include <fstream>

#include "platform/media/video_decoder.h"
#include "support/media_files.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Decodes whole files through VideoDecoder and sums up what came out, so each test can compare
// totals with what it asked the file maker for. Open either gives a decoder or fills in an error
// text. DecodeAll then calls Next until it returns something other than a picture or sound, and
// records that last step. The files live in the fixture's temporary folder.
struct Decoded {
    int pictures = 0;
    size_t soundFrames = 0;
    double lastTime = -1.0;
    bool inOrder = true;
    VideoDecoder::Step end = VideoDecoder::Step::End;
};

Decoded DecodeAll(VideoDecoder& decoder) {
    Decoded d;
    VideoPicture picture;
    VideoSound sound;
    for (;;) {
        const VideoDecoder::Step step = decoder.Next(picture, sound);
        if (step == VideoDecoder::Step::Picture) {
            ++d.pictures;
            // Strictly later, so a repeated time also counts as out of order. The start value of
            // -1 lets a first picture at time 0 pass.
            d.inOrder = d.inOrder && picture.time > d.lastTime;
            d.lastTime = picture.time;
            EXPECT_TRUE(picture.image.IsValid());
        } else if (step == VideoDecoder::Step::Sound) {
            // Samples are interleaved left and right, so two of them make one frame.
            d.soundFrames += sound.samples.size() / 2;
        } else {
            // A failure stops the loop just like the regular end, and the caller tells them apart
            // by this value.
            d.end = step;
            return d;
        }
    }
}

class VideoDecoderTest : public ::testing::Test {
protected:
    testing::TempFolder folder_;
};

TEST_F(VideoDecoderTest, DecodesPicturesInOrderAndStereoSound) {
    // The space and the accented letter check that such paths reach the decoder intact.
    const auto file = folder_ / "jalan raya é.mp4";
    ASSERT_TRUE(testing::MakeMp4(file, 1.0, 160, 90, 30, true));
    std::string error;
    auto decoder = VideoDecoder::Open(file, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->info().width, 160);
    EXPECT_EQ(decoder->info().height, 90);
    EXPECT_TRUE(decoder->info().hasAudio);
    EXPECT_EQ(decoder->info().sampleRate, 48000);
    EXPECT_NEAR(decoder->info().duration, 1.0, 0.1);
    const Decoded d = DecodeAll(*decoder);
    EXPECT_EQ(d.end, VideoDecoder::Step::End);
    EXPECT_EQ(d.pictures, 30);
    EXPECT_TRUE(d.inOrder);
    // Thirty pictures start at 0, so the last one begins at 29/30 and not at 1.0.
    EXPECT_NEAR(d.lastTime, 29.0 / 30.0, 0.01);
    // One second at 48000 Hz, with a tenth of that allowed either way.
    EXPECT_NEAR(static_cast<double>(d.soundFrames), 48000.0, 4800.0);
}

TEST_F(VideoDecoderTest, AFileWithoutSoundHasOnlyPictures) {
    const auto file = folder_ / "bisu.mp4";
    ASSERT_TRUE(testing::MakeMp4(file, 0.5, 64, 64, 20, false));
    std::string error;
    auto decoder = VideoDecoder::Open(file, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_FALSE(decoder->info().hasAudio);
    const Decoded d = DecodeAll(*decoder);
    // Half a second at 20 pictures a second.
    EXPECT_EQ(d.pictures, 10);
    EXPECT_EQ(d.soundFrames, 0u);
}

TEST_F(VideoDecoderTest, RefusesWhatIsNotAPlayableMp4AndSurvivesACutFile) {
    std::ofstream(folder_ / "teks.mp4") << "this is not a video at all";
    // Opening the stream is enough to create an empty file. The third name in the list below is
    // never created.
    std::ofstream(folder_ / "kosong.mp4");
    for (const char* name : {"teks.mp4", "kosong.mp4", "hilang.mp4"}) {
        // Fresh for each file, so a message from an earlier one cannot hide a missing one.
        std::string error;
        EXPECT_FALSE(VideoDecoder::Open(folder_ / name, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // Cut in the middle: either refused at once or decoded as far as it goes.
    const auto file = folder_ / "potong.mp4";
    ASSERT_TRUE(testing::MakeMp4(file, 1.0, 160, 90, 30, true));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    std::string error;
    if (auto decoder = VideoDecoder::Open(file, error)) {
        const Decoded d = DecodeAll(*decoder);
        // The whole file would give 30, so half of it must give fewer. How the decoding ends is
        // left open.
        EXPECT_LT(d.pictures, 30);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace lintas
