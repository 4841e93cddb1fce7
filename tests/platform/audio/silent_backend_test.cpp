// The silent backend keeps real timing: a clip ends after length / pitch of unscaled time.
#include <gtest/gtest.h>

#include "platform/audio/silent_backend.h"

namespace lintas {
namespace {

constexpr float kFrame = 1.f / 60.f;

// 8000 mono samples at 8000 Hz last exactly one second. Their values don't matter, because these
// tests look only at time and state.
std::shared_ptr<const AudioClip> OneSecondClip() {
    return AudioClip::Create("tone", std::vector<float>(8000, 0.f), 1, 8000);
}

// Frames of 1/60 s until the voice stops (capped so a broken clock cannot hang the test).
int FramesUntilStopped(SilentBackend& backend, VoiceId voice) {
    int frames = 0;
    // A voice that never stops leaves the loop with 10000, far outside the counts the callers
    // expect.
    while (backend.state(voice) == VoiceState::Playing && frames < 10000) {
        backend.Update(kFrame);
        ++frames;
    }
    return frames;
}

TEST(SilentBackendTest, ClipEndsAfterItsLengthAtItsPitch) {
    struct Case {
        float pitch;
        int frames;
    };
    // The expected count is 60 / pitch: at pitch 2 the second of sound is used up in 30 frames, at
    // 0.5 it takes 120.
    for (const Case c : {Case{1.f, 60}, Case{2.f, 30}, Case{0.5f, 120}}) {
        SilentBackend backend;
        const VoiceId voice = backend.CreateVoice();
        // Set before Play, so the pitch holds from the first update.
        backend.Apply(voice, VoiceParams{.pitch = c.pitch});
        backend.Play(voice, OneSecondClip(), 0.f);
        // One frame of slack absorbs the rounding from adding 1/60 many times.
        EXPECT_NEAR(FramesUntilStopped(backend, voice), c.frames, 1) << "pitch " << c.pitch;
        // Reaching the end puts the position back to 0 instead of leaving it at the clip's length.
        EXPECT_FLOAT_EQ(backend.time(voice), 0.f);
    }
}

TEST(SilentBackendTest, StartTimeShortensThePlay) {
    SilentBackend backend;
    const VoiceId voice = backend.CreateVoice();
    backend.Play(voice, OneSecondClip(), 0.75f);
    EXPECT_FLOAT_EQ(backend.time(voice), 0.75f);
    // Starting at 0.75 s leaves 0.25 s, which is 15 frames of 1/60 s.
    EXPECT_NEAR(FramesUntilStopped(backend, voice), 15, 1);
}

TEST(SilentBackendTest, LoopingWrapsAndPauseHoldsTheClock) {
    SilentBackend backend;
    const VoiceId voice = backend.CreateVoice();
    backend.Apply(voice, VoiceParams{.looping = true});
    backend.Play(voice, OneSecondClip(), 0.f);
    // 90 frames are 1.5 s, so the one-second clip wraps once and stands at 0.5 s.
    for (int i = 0; i < 90; ++i) backend.Update(kFrame);
    EXPECT_EQ(backend.state(voice), VoiceState::Playing);
    EXPECT_NEAR(backend.time(voice), 0.5f, 1e-3f);

    backend.Pause(voice);
    for (int i = 0; i < 90; ++i) backend.Update(kFrame);
    EXPECT_EQ(backend.state(voice), VoiceState::Paused);
    EXPECT_NEAR(backend.time(voice), 0.5f, 1e-3f);

    backend.Resume(voice);
    backend.Update(kFrame);
    // One frame adds about 0.017 s, well above the 0.001 s tolerance used before, so this can pass
    // only if the clock moves again.
    EXPECT_GT(backend.time(voice), 0.5f);
    backend.Stop(voice);
    EXPECT_EQ(backend.state(voice), VoiceState::Stopped);
    backend.Resume(voice);  // a stopped voice does not come back
    EXPECT_EQ(backend.state(voice), VoiceState::Stopped);
}

}  // namespace
}  // namespace lintas
