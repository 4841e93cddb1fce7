// Clips from files written at test time, from code, and from broken input.
#include <sndfile.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_fixtures.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

using testing::Sine;
using testing::TempFolder;
using testing::WriteSound;

// One row per container format. The extension in `file` also becomes the test's name suffix, so
// each row needs a different one.
struct FileCase {
    const char* file;
    int format;
    int channels;
};

class ClipFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ClipFileTest, DecodesLengthLayoutAndSignal) {
    const FileCase& c = GetParam();
    TempFolder folder;
    const auto path = folder.path() / c.file;
    // Half a second at 22050 Hz is 11025 frames. The tone has the same value on each channel, so
    // the peak check below works for mono and stereo rows alike.
    ASSERT_TRUE(
        WriteSound(path, c.format, Sine(441.f, 0.5f, 22050, c.channels), 22050, c.channels));

    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), path.stem().string());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    // The tolerance of one millisecond is about 22 frames at this rate.
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
    EXPECT_FALSE(clip->streamed());
    // A sine of amplitude 0.5 must come back near 0.5 * 32767 at its peak, not as silence.
    int peak = 0;
    // Widening to int first means even -32768 has a positive counterpart to compare.
    for (int16_t s : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The margin of 800 leaves room for Vorbis, which is lossy; silence would give a peak of 0.
    EXPECT_NEAR(peak, 16383, 800);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipFileTest,
    ::testing::Values(FileCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
                      FileCase{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2},
                      FileCase{"tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so ".wav" has to
        // lose its dot and become "wav".
        return std::filesystem::path(info.param.file).extension().string().substr(1);
    });

TEST(ClipTest, WiderFilesKeepTheirFrontPair) {
    TempFolder folder;
    const auto path = folder.path() / "quad.wav";
    ASSERT_TRUE(
        WriteSound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Sine(100.f, 0.1f, 8000, 4), 8000, 4));
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    // The count is per channel: 0.1 s at 8000 Hz is 800 frames, whether four channels or two are
    // kept.
    EXPECT_EQ(clip->samples(), 800);
}

TEST(ClipTest, StreamedMp3ReportsLengthAndDecodesWhilePlaying) {
    TempFolder folder;
    const auto path = folder.path() / "lagu.mp3";
    // MP3 support depends on how libsndfile was built, so a failed write skips the test instead of
    // failing it.
    if (!WriteSound(path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, Sine(440.f, 2.f, 44100, 2),
                    44100, 2))
        GTEST_SKIP() << "this libsndfile cannot write MP3 fixtures";

    auto clip = AudioClip::LoadStreamedMp3(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->streamed());
    // A streamed clip holds no decoded samples; they come from the stream opened below.
    EXPECT_TRUE(clip->data().empty());
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    // An MP3 frame at this rate holds 1152 samples, about 26 ms, so the tolerance allows for
    // roughly two frames of encoder padding.
    EXPECT_NEAR(clip->length(), 2.f, 0.06f);

    auto stream = clip->OpenStream();
    ASSERT_NE(stream, nullptr);
    // Room for 4096 stereo frames. Read reports frames rather than single values, and 0 ends the
    // loop.
    std::vector<int16_t> block(4096 * 2);
    int64_t frames = 0;
    while (size_t got = stream->Read(block)) frames += static_cast<int64_t>(got);
    EXPECT_EQ(frames, clip->samples());
    // Seeking back gives the same audio again.
    ASSERT_TRUE(stream->Seek(0));
    EXPECT_EQ(stream->Read(block), 4096u);
}

TEST(ClipTest, CreatedFromCodeDropsAPartialFrame) {
    const std::vector<float> samples{0.f, 1.f, -1.f, 2.f, 0.5f};  // two stereo frames and a half
    auto clip = AudioClip::Create("beep", samples, 2, 4);
    ASSERT_NE(clip, nullptr);
    // Five values over two channels make two whole frames, and the last 0.5 is dropped. Two frames
    // at 4 Hz last 0.5 s.
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Both signs scale by 32767, so -1 becomes -32767 and not -32768.
    const std::vector<int16_t> expected{0, 32767, -32767, 32767};  // clamped into range
    EXPECT_EQ(std::vector<int16_t>(clip->data().begin(), clip->data().end()), expected);
}

TEST(ClipTest, BadInputIsRefusedWithALoggedLine) {
    TempFolder folder;
    const auto junk = folder.path() / "junk.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(junk) << "RIFF this is not a sound file at all";
    LogCapture log;

    EXPECT_EQ(AudioClip::Load(junk), nullptr);
    EXPECT_EQ(AudioClip::Load(folder.path() / "missing.ogg"), nullptr);
    EXPECT_EQ(AudioClip::LoadStreamedMp3(junk), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", std::vector<float>{0.f}, 6, 44100), nullptr);
    // Four refused calls, four warnings: a refusal that logged nothing, or logged twice, would
    // change the total.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

}  // namespace
}  // namespace lintas
