// Real OpenAL runs through the wave-file driver, which records what is mixed: a looping
// 440 Hz tone at pitch 1.5 must come out at 660 Hz, and a streamed MP3 must play to its end.
#include <sndfile.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/audio_engine.h"
#include "platform/audio/sound_fixtures.h"

namespace lintas {
namespace {

using testing::TempFolder;

using testing::WaveDriver;

const auto* const kWaveDriver = ::testing::AddGlobalTestEnvironment(new WaveDriver);

// The wave driver mixes at the pace of the clock: let it run while the engine is updated.
void RunFor(AudioEngine& engine, int milliseconds) {
    for (int elapsed = 0; elapsed < milliseconds; elapsed += 20) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine.Update(0.02f);
    }
}

TEST(OpenAlWaveTest, PitchScalesTheToneFrequency) {
    {
        AudioEngine engine(AudioOutput::Device);
        ASSERT_FALSE(engine.silent()) << "the wave driver did not open";
        auto tone = AudioClip::Create("tone", testing::Sine(440.f, 1.f, 44100, 1), 1, 44100);
        AudioBackend& backend = engine.backend();
        const VoiceId voice = backend.CreateVoice();
        backend.Apply(voice, VoiceParams{.pitch = 1.5f, .looping = true});
        backend.Play(voice, tone, 0.f);
        RunFor(engine, 600);
        EXPECT_EQ(backend.state(voice), VoiceState::Playing);
    }  // closing the device finishes the file

    const auto recorded = testing::ReadSound(WaveDriver::wav);
    ASSERT_GT(recorded.mono.size(), 4410u) << "no audio was written to " << WaveDriver::wav;
    EXPECT_NEAR(testing::ZeroCrossingFrequency(recorded.mono, recorded.rate), 660.0, 6.6);
}

TEST(OpenAlWaveTest, StreamedMp3PlaysThroughItsQueueToTheEnd) {
    TempFolder folder;
    const auto mp3 = folder.path() / "lagu.mp3";
    if (!testing::WriteSound(mp3, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III,
                             testing::Sine(440.f, 0.8f, 44100, 1), 44100, 1))
        GTEST_SKIP() << "this libsndfile cannot write MP3 fixtures";
    auto song = AudioClip::LoadStreamedMp3(mp3);
    ASSERT_NE(song, nullptr);
    {
        AudioEngine engine(AudioOutput::Device);
        ASSERT_FALSE(engine.silent());
        AudioBackend& backend = engine.backend();
        const VoiceId voice = backend.CreateVoice();
        backend.Play(voice, song, 0.f);
        RunFor(engine, 300);
        EXPECT_EQ(backend.state(voice), VoiceState::Playing);
        EXPECT_GT(backend.time(voice), 0.1f);
        // It ends by itself; the bound only keeps a broken queue from hanging the run.
        for (int i = 0; i < 250 && backend.state(voice) != VoiceState::Stopped; ++i)
            RunFor(engine, 20);
        EXPECT_EQ(backend.state(voice), VoiceState::Stopped);
    }
    const auto recorded = testing::ReadSound(WaveDriver::wav);
    ASSERT_GT(recorded.mono.size(), 4410u);
    EXPECT_NEAR(testing::ZeroCrossingFrequency(recorded.mono, recorded.rate), 440.0, 4.4);
}

}  // namespace
}  // namespace lintas
