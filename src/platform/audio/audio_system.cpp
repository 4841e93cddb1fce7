// See audio_system.h.
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace lintas {

// Runs audio once a frame in a fixed order: the listener pose reaches the engine first, then the
// sources sync, then the engine advances, all on the same unscaled delta. Construction joins the
// world's loop and destruction leaves it, so the world must outlive this object too.
AudioSystem::AudioSystem(World& world, AudioEngine& engine) : world_(world), engine_(engine) {
    world_.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(*this);
}

Transform* AudioSystem::listenerTransform() const {
    if (Transform* set = listenerTransform_.get()) return set;
    AudioListener* listener = AudioListener::active();
    return listener ? &listener->transform() : nullptr;
}

void AudioSystem::PlaceListener(float unscaledDeltaTime) {
    Transform* ears = listenerTransform();
    if (!ears) return;  // keep the last pose
    ListenerPose pose = engine_.listener();
    const Vector3 position = ears->position();
    // A switch to another camera is a jump, not a speed.
    const bool sameEars = lastListener_.get() == ears;
    // Moving 0.5 units in a 0.02 s frame gives 25 units per second; a zero delta gives no velocity
    // instead of a division by zero.
    pose.velocity = sameEars && unscaledDeltaTime > 0.f
                        ? (position - pose.position) * (1.f / unscaledDeltaTime)
                        : Vector3::zero();
    pose.position = position;
    pose.rotation = ears->rotation();
    engine_.SetListenerPose(pose);
    lastListener_ = ears;
}

void AudioSystem::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    PlaceListener(dt);
    AudioSource::SyncAll(engine_, dt);
    engine_.Update(dt);
}

}  // namespace lintas
