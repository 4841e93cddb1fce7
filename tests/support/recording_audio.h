// A sound output for tests that only remembers which clips were started, and a short tone
// to start.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"

namespace lintas::testing {

// Appends the name of each clip passed to Play to a vector the caller owns, which has to outlive
// this object because only a reference is kept. The other calls leave that list alone, and a voice
// reports Playing at time 0 even after Stop.
class RecordingAudio final : public AudioBackend {
public:
    explicit RecordingAudio(std::vector<std::string>& played) : played_(played) {}
    std::string_view name() const override { return "recording"; }
    VoiceId CreateVoice() override { return ++lastVoice_; }
    void DestroyVoice(VoiceId) override {}
    void Play(VoiceId, std::shared_ptr<const AudioClip> clip, float) override {
        played_.push_back(clip->name());
    }
    void Stop(VoiceId) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void Apply(VoiceId, const VoiceParams&) override {}
    VoiceState state(VoiceId) const override { return VoiceState::Playing; }
    float time(VoiceId) const override { return 0.f; }
    void Update(float) override {}

private:
    std::vector<std::string>& played_;
    VoiceId lastVoice_ = 0;
};

// The 441 samples at 44100 a second last 10 ms, all at the constant level 0.25.
inline std::shared_ptr<const AudioClip> Tone(const char* name) {
    std::vector<float> samples(441, 0.25f);
    return AudioClip::Create(name, samples, 1, 44100);
}

}  // namespace lintas::testing
