// AudioSource: a component that plays clips from its object's position. One main voice (clip,
// Play/Stop/Pause/UnPause, loop, time) plus overlapping one-shots. spatialBlend 0 is heard flat,
// 1 fully positional with distance rolloff between min and max distance; dopplerLevel scales
// the pitch shift of motion. The audio system brings every enabled source up to date after the
// late update. Depends on core objects and the audio engine.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/core/component.h"

namespace lintas {

class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    float volume = 1.f;
    float pitch = 1.f;
    float spatialBlend = 0.f;
    float dopplerLevel = 1.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    AudioGroup group = AudioGroup::Effects;

    ~AudioSource() override;

    // Starts `clip` from the start (or from a time set while stopped).
    void Play();
    void Stop();  // the main clip and every one-shot
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever else plays; several may overlap.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);

    [[nodiscard]] bool isPlaying() const;
    // Seconds into the main clip.
    [[nodiscard]] float time() const;
    void SetTime(float seconds);
    [[nodiscard]] int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;

    // The audio system's per-frame pass over every enabled source.
    static void SyncAll(AudioEngine& engine, float unscaledDeltaTime);
    // An engine going away takes its voices with it.
    static void ForgetEngine(const AudioEngine& engine);

private:
    static constexpr int kMaxOneShots = 16;

    AudioEngine* EngineForPlay();
    VoiceParams ParamsFor(const AudioEngine& engine, float volumeScale, bool looping) const;
    void Sync(AudioEngine& engine, float unscaledDeltaTime);
    void ReleaseVoices();

    AudioEngine* engine_ = nullptr;  // the engine the voices below belong to
    VoiceId voice_ = 0;
    std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
    float startTime_ = 0.f;
    Vector3 lastPosition_;
    Vector3 velocity_;
    bool hasLastPosition_ = false;
};

}  // namespace lintas
