// SilentBackend: plays nothing but keeps every voice's clock, so a clip still ends after its
// length divided by its pitch. Used headless and when no sound device opens.
#pragma once

#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace lintas {

class SilentBackend final : public AudioBackend {
public:
    [[nodiscard]] std::string_view name() const override { return "silent"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startTime) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceParams& params) override;
    [[nodiscard]] VoiceState state(VoiceId voice) const override;
    [[nodiscard]] float time(VoiceId voice) const override;
    void Update(float deltaTime) override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceState state = VoiceState::Stopped;
        double time = 0.0;
        float pitch = 1.f;
        bool looping = false;
    };

    static void Advance(Voice& voice, float deltaTime);

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace lintas
