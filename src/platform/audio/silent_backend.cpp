// Silent voice clocks; see silent_backend.h.
#include "platform/audio/silent_backend.h"

#include <algorithm>
#include <cmath>

namespace lintas {

// Keeps playback clocks without making any sound, so voices still advance, loop and end. Play,
// Pause, Resume and Stop switch a voice's state, and Update moves only the playing ones, by
// elapsed time times pitch. Advance reads the clip unchecked, relying on Play to store one before
// the voice counts as playing.
VoiceId SilentBackend::CreateVoice() {
    const VoiceId id = next_++;
    voices_[id];
    return id;
}

void SilentBackend::DestroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

void SilentBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startTime) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !clip) return;
    Voice& v = it->second;
    // The length is read before the clip is moved away below. A start of 12 s in a 10 s clip
    // becomes 10, so the next Update wraps or ends it.
    v.time = std::clamp(static_cast<double>(startTime), 0.0, static_cast<double>(clip->length()));
    v.clip = std::move(clip);
    v.state = VoiceState::Playing;
}

void SilentBackend::Stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.state = VoiceState::Stopped;
        it->second.time = 0.0;
        it->second.clip.reset();
    }
}

void SilentBackend::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice);
        it != voices_.end() && it->second.state == VoiceState::Playing)
        it->second.state = VoiceState::Paused;
}

void SilentBackend::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice);
        it != voices_.end() && it->second.state == VoiceState::Paused)
        it->second.state = VoiceState::Playing;
}

void SilentBackend::Apply(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.pitch = std::max(params.pitch, 0.f);
        it->second.looping = params.looping;
    }
}

VoiceState SilentBackend::state(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? VoiceState::Stopped : it->second.state;
}

float SilentBackend::time(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.f : static_cast<float>(it->second.time);
}

void SilentBackend::Advance(Voice& voice, float deltaTime) {
    const double length = voice.clip->length();
    voice.time += static_cast<double>(deltaTime) * voice.pitch;
    if (voice.time < length) return;
    // A looping clip of zero length stops, as fmod by zero gives no usable time.
    if (voice.looping && length > 0.0) {
        // Keeps the overshoot: 9.9 s plus a 0.3 s step in a 10 s clip resumes at 0.2 s, and a step
        // longer than the clip still lands inside it.
        voice.time = std::fmod(voice.time, length);
    } else {
        voice.state = VoiceState::Stopped;
        voice.time = 0.0;
        voice.clip.reset();
    }
}

void SilentBackend::Update(float deltaTime) {
    for (auto& [id, voice] : voices_)
        if (voice.state == VoiceState::Playing) Advance(voice, deltaTime);
}

}  // namespace lintas
