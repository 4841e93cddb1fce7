// AudioBackend: what a sound output must do for the sources. Voices are the backend's playing
// slots; positions arrive already in the listener's space (x right, y up, z forward), so a
// backend never needs the scene. Two implementations: OpenAL Soft and the silent clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace lintas {

using VoiceId = uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float gain = 1.f;
    float pitch = 1.f;  // negative pitch is played as 0
    bool looping = false;
    Vector3 position;  // listener space; the origin is heard flat, without distance
    Vector3 velocity;  // listener space, already scaled by the Doppler level
    float minDistance = 1.f;
    float maxDistance = 500.f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual std::string_view name() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Starts the clip from `startTime` seconds (clamped into the clip).
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startTime) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Apply(VoiceId voice, const VoiceParams& params) = 0;

    [[nodiscard]] virtual VoiceState state(VoiceId voice) const = 0;
    [[nodiscard]] virtual float time(VoiceId voice) const = 0;  // seconds into the clip

    // Once per frame: advances clocks and refills streams. `deltaTime` is unscaled.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace lintas
