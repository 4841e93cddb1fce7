// Voices of an AudioSource and the per-frame pass; see audio_source.h.
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace lintas {
namespace {

// The enabled sources, not owned. SyncAll and ForgetEngine reach sources through this list alone,
// so a source has to give up its voices before it leaves.
std::vector<AudioSource*>& liveSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

}  // namespace

AudioSource::~AudioSource() {
    ReleaseVoices();
    std::erase(liveSources(), this);
}

void AudioSource::OnEnable() {
    liveSources().push_back(this);
    // Makes the first Sync report zero velocity, so a jump made while disabled is not heard as a
    // burst of speed.
    hasLastPosition_ = false;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    ReleaseVoices();
    std::erase(liveSources(), this);
}

AudioEngine* AudioSource::EngineForPlay() {
    AudioEngine* engine = AudioEngine::Current();
    if (!engine) {
        static std::atomic<bool> told{false};
        if (!told.exchange(true)) Log::Warning("Audio: a source played before any audio engine");
        return nullptr;
    }
    // Voice ids mean something to one backend only, so voices on an earlier engine are released
    // there before the new one is adopted.
    if (engine_ != engine) {
        ReleaseVoices();
        engine_ = engine;
    }
    return engine;
}

void AudioSource::ReleaseVoices() {
    // No engine means no voices: the ids and engine_ are cleared together, which makes a second
    // call, as from the destructor after OnDisable, harmless.
    if (!engine_) return;
    if (voice_) engine_->backend().DestroyVoice(voice_);
    for (auto [voice, scale] : oneShots_) engine_->backend().DestroyVoice(voice);
    voice_ = 0;
    oneShots_.clear();
    engine_ = nullptr;
}

VoiceParams AudioSource::ParamsFor(const AudioEngine& engine, float volumeScale,
                                   bool looping) const {
    VoiceParams p;
    // Muting sets the gain and leaves the voice running, so unmuting picks the sound up where it
    // has got to. Volume 0.5, scale 0.8 and a group gain of 0.5 give 0.2.
    p.gain = mute ? 0.f : std::max(volume, 0.f) * volumeScale * engine.GroupGain(group);
    p.pitch = pitch;
    p.looping = looping;
    // Blending pulls the sound toward the listener: at 0 it sits on the listener, heard flat.
    const float blend = Mathf::Clamp01(spatialBlend);
    // Scaling works as a pull toward the listener because the listener is the origin of this
    // space: a source 10 ahead at blend 0.5 is placed 5 ahead.
    p.position = engine.ToListenerSpace(transform().position()) * blend;
    p.velocity = engine.VelocityInListenerSpace(velocity_) * (blend * std::max(dopplerLevel, 0.f));
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioEngine* engine = EngineForPlay();
    if (!engine) return;
    AudioBackend& backend = engine->backend();
    // The main voice is kept and reused between plays. An id of 0 stands for no voice, so a
    // backend that gives none leaves the source silent.
    if (!voice_) voice_ = backend.CreateVoice();
    if (!voice_) return;
    // Parameters go in before the start, so the first moment is heard with the right gain and
    // place.
    backend.Apply(voice_, ParamsFor(*engine, 1.f, loop));
    backend.Play(voice_, clip, startTime_);
    // The start time serves one play; the next begins at 0 unless SetTime is called again.
    startTime_ = 0.f;
}

void AudioSource::Stop() {
    if (!engine_) return;
    AudioBackend& backend = engine_->backend();
    if (voice_) backend.Stop(voice_);
    // One-shots cannot be restarted, so their voices are destroyed, while the main voice is
    // stopped and kept for the next Play.
    for (auto [voice, scale] : oneShots_) backend.DestroyVoice(voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!engine_) return;
    if (voice_) engine_->backend().Pause(voice_);
    // Paused one-shots keep their voices, since Sync removes only those that are Stopped.
    for (auto [voice, scale] : oneShots_) engine_->backend().Pause(voice);
}

void AudioSource::UnPause() {
    if (!engine_) return;
    if (voice_) engine_->backend().Resume(voice_);
    for (auto [voice, scale] : oneShots_) engine_->backend().Resume(voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioEngine* engine = EngineForPlay();
    if (!engine) return;
    AudioBackend& backend = engine->backend();
    if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
        // New shots are appended at the back, so the front is the oldest.
        backend.DestroyVoice(oneShots_.front().first);  // the oldest makes room
        oneShots_.erase(oneShots_.begin());
    }
    const VoiceId voice = backend.CreateVoice();
    if (!voice) return;
    backend.Apply(voice, ParamsFor(*engine, volumeScale, false));
    backend.Play(voice, std::move(oneShot), 0.f);
    // The scale is stored with the voice because Sync rebuilds the parameters from scratch each
    // time.
    oneShots_.emplace_back(voice, volumeScale);
}

bool AudioSource::isPlaying() const {
    return engine_ && voice_ && engine_->backend().state(voice_) == VoiceState::Playing;
}

float AudioSource::time() const {
    // With nothing under way, the answer is where the next Play will start.
    if (!engine_ || !voice_ || engine_->backend().state(voice_) == VoiceState::Stopped)
        return startTime_;
    return engine_->backend().time(voice_);
}

void AudioSource::SetTime(float seconds) {
    startTime_ = std::max(seconds, 0.f);
    // Restarting the clip is how a playing source jumps, as Play begins at startTime_. Otherwise
    // the value waits for the next Play.
    if (isPlaying()) Play();
}

void AudioSource::Sync(AudioEngine& engine, float unscaledDeltaTime) {
    const Vector3 position = transform().position();
    // Measured from movement: 0.5 units in 0.1 seconds is 5 units per second. A zero time step
    // gives zero velocity instead of a division by zero.
    velocity_ = hasLastPosition_ && unscaledDeltaTime > 0.f
                    ? (position - lastPosition_) * (1.f / unscaledDeltaTime)
                    : Vector3::zero();
    lastPosition_ = position;
    hasLastPosition_ = true;
    // The position is tracked above even for a source with no voice here, so its velocity is ready
    // when it starts to play.
    if (engine_ != &engine) return;
    AudioBackend& backend = engine.backend();
    // Finished one-shots go first, so that the loop below does not apply parameters to a destroyed
    // voice.
    std::erase_if(oneShots_, [&backend](const auto& shot) {
        if (backend.state(shot.first) != VoiceState::Stopped) return false;
        backend.DestroyVoice(shot.first);
        return true;
    });
    if (voice_) backend.Apply(voice_, ParamsFor(engine, 1.f, loop));
    for (auto [voice, scale] : oneShots_) backend.Apply(voice, ParamsFor(engine, scale, false));
}

void AudioSource::SyncAll(AudioEngine& engine, float unscaledDeltaTime) {
    const std::vector<AudioSource*> sources = liveSources();  // a source may go meanwhile
    for (AudioSource* source : sources) source->Sync(engine, unscaledDeltaTime);
}

void AudioSource::ForgetEngine(const AudioEngine& engine) {
    for (AudioSource* source : liveSources()) {
        if (source->engine_ != &engine) continue;
        // The backend is going with the engine: forget the ids without touching it.
        source->voice_ = 0;
        source->oneShots_.clear();
        // With the engine cleared, ReleaseVoices returns at once, and the next play adopts
        // whichever engine is current then.
        source->engine_ = nullptr;
    }
}

}  // namespace lintas
