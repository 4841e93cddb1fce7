// AudioEngine: the process's sound output. Opens OpenAL Soft, or the silent backend when asked
// to or when no device opens (said once in the log); holds the master, music and effects
// volumes and the listener's pose, and turns world positions into listener space for voices.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/math.h"

namespace lintas {

enum class AudioOutput { Device, Silent };

// Which volume slider a source answers to besides the master volume.
enum class AudioGroup { Effects, Music };

struct ListenerPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Vector3 velocity;
};

class AudioEngine {
public:
    explicit AudioEngine(AudioOutput output);
    // For tests: an engine over a backend made elsewhere.
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine made last and still alive, or null.
    static AudioEngine* Current();

    [[nodiscard]] AudioBackend& backend() { return *backend_; }
    [[nodiscard]] bool silent() const { return silent_; }

    [[nodiscard]] float masterVolume() const { return master_; }
    [[nodiscard]] float musicVolume() const { return music_; }
    [[nodiscard]] float effectsVolume() const { return effects_; }
    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    // Master times the group's own volume.
    [[nodiscard]] float GroupGain(AudioGroup group) const;

    [[nodiscard]] const ListenerPose& listener() const { return listener_; }
    void SetListenerPose(const ListenerPose& pose) { listener_ = pose; }
    [[nodiscard]] Vector3 ToListenerSpace(Vector3 worldPosition) const;
    [[nodiscard]] Vector3 VelocityInListenerSpace(Vector3 worldVelocity) const;

    void Update(float unscaledDeltaTime) { backend_->Update(unscaledDeltaTime); }

private:
    std::unique_ptr<AudioBackend> backend_;
    AudioEngine* previous_ = nullptr;
    bool silent_ = false;
    float master_ = 1.f;
    float music_ = 1.f;
    float effects_ = 1.f;
    ListenerPose listener_;
};

}  // namespace lintas
