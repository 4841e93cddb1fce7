// One real OpenAL run: the wave-file driver records what is mixed, and a looping 440 Hz tone
// played at pitch 1.5 must come out at 660 Hz.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/audio_engine.h"
#include "platform/audio/sound_fixtures.h"

namespace lintas {
namespace {

using testing::TempFolder;

TEST(OpenAlWaveTest, PitchScalesTheToneFrequency) {
    TempFolder folder;
    const auto wav = folder.path() / "out.wav";
    const auto conf = folder.path() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\n[wave]\nfile = "
                        << wav.string() << "\n";
    // Read at the first AL call, so they must be in place before the engine opens.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    {
        AudioEngine engine(AudioOutput::Device);
        ASSERT_FALSE(engine.silent()) << "the wave driver did not open";
        auto tone = AudioClip::Create("tone", testing::Sine(440.f, 1.f, 44100, 1), 1, 44100);
        AudioBackend& backend = engine.backend();
        const VoiceId voice = backend.CreateVoice();
        backend.Apply(voice, VoiceParams{.pitch = 1.5f, .looping = true});
        backend.Play(voice, tone, 0.f);
        // The wave driver mixes at the pace of the clock; let it record a stretch of tone.
        for (int i = 0; i < 12; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            engine.Update(0.05f);
        }
        EXPECT_EQ(backend.state(voice), VoiceState::Playing);
    }  // closing the device finishes the file

    const auto recorded = testing::ReadSound(wav);
    ASSERT_GT(recorded.mono.size(), 4410u) << "no audio was written to " << wav;
    EXPECT_NEAR(testing::ZeroCrossingFrequency(recorded.mono, recorded.rate), 660.0, 6.6);
}

}  // namespace
}  // namespace lintas
