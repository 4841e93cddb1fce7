// Backend choice, volumes and listener space; see audio_engine.h.
#include "platform/audio/audio_engine.h"

#include <atomic>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

// The newest engine. Each engine remembers the one before it in previous_, so a short-lived engine
// can take over and then hand back.
AudioEngine* current = nullptr;

std::unique_ptr<AudioBackend> OpenOutput(AudioOutput output) {
    if (output == AudioOutput::Device) {
        if (auto device = OpenAlBackend::Open()) return device;
        // Once per process: a machine without a sound card would say it at every scene.
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) Log::Info("Audio: no sound device opens; playing silently");
    }
    // Reached when silence was asked for or the device did not open, so the caller gets a backend
    // either way.
    return std::make_unique<SilentBackend>();
}

}  // namespace

AudioEngine::AudioEngine(AudioOutput output) : AudioEngine(OpenOutput(output)) {}

// Members are initialized in the order they are declared, so backend_ already holds the backend
// when silent_ asks its name, and previous_ takes the old `current` before the body replaces it.
AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), previous_(current), silent_(backend_->name() == "silent") {
    current = this;
}

AudioEngine::~AudioEngine() {
    // Runs while the backend still exists. Sources keep a raw pointer to their engine and would
    // otherwise use it after it is gone.
    AudioSource::ForgetEngine(*this);
    if (current == this) current = previous_;
}

AudioEngine* AudioEngine::Current() {
    return current;
}

void AudioEngine::SetMasterVolume(float volume) {
    master_ = Mathf::Clamp01(volume);
}
void AudioEngine::SetMusicVolume(float volume) {
    music_ = Mathf::Clamp01(volume);
}
void AudioEngine::SetEffectsVolume(float volume) {
    effects_ = Mathf::Clamp01(volume);
}

float AudioEngine::GroupGain(AudioGroup group) const {
    // A master of 0.5 and music at 0.4 give 0.2 for music.
    return master_ * (group == AudioGroup::Music ? music_ : effects_);
}

Vector3 AudioEngine::ToListenerSpace(Vector3 worldPosition) const {
    // The offset is taken first and then turned by the inverse rotation. With an unrotated
    // listener at x = 10, a source at x = 15 lands at (5, 0, 0), to the right.
    return Quaternion::Inverse(listener_.rotation) * (worldPosition - listener_.position);
}

Vector3 AudioEngine::VelocityInListenerSpace(Vector3 worldVelocity) const {
    // Relative to the listener: a source moving along with it has no velocity and so no Doppler
    // shift.
    return Quaternion::Inverse(listener_.rotation) * (worldVelocity - listener_.velocity);
}

}  // namespace lintas
