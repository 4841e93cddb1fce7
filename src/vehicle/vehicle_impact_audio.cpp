// Impacts: a one-shot where the vehicle hit something, louder and higher the harder the hit,
// with a little random spread so a series of knocks does not sound like one sample.
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

// An impact's speed becomes a base volume and pitch, random spread is added, and a temporary
// object plays the chosen clip and is destroyed at its end. OnEnable hooks DoImpactAudio to the
// vehicle controller and OnDisable unhooks it. With the default settings a speed of 5.05 lies
// halfway, giving volume 0.85 and pitch 0.45 before the spread.
VehicleManager::ImpactLevel VehicleManager::ImpactLevelFor(const Impacts& impacts, float speed) {
    if (speed <= impacts.minSpeed) return {};
    const float t = Mathf::InverseLerp(impacts.minSpeed, impacts.maxSpeed, speed);
    return {true, Mathf::LerpUnclamped(impacts.minVolume, impacts.maxVolume, t),
            Mathf::LerpUnclamped(impacts.minPitch, impacts.maxPitch, t)};
}

void VehicleManager::DoImpactAudio(const VehicleImpact& impact) {
    if (!impacts.hardImpactAudioClip && !impacts.softImpactAudioClip) return;
    const ImpactLevel level = ImpactLevelFor(impacts, impact.localVelocity.magnitude());
    if (!level.plays) return;
    std::shared_ptr<const AudioClip> clip = impacts.hardImpactAudioClip;
    // The hard clip is the fallback: a soft hit without a soft clip uses it, while a hard hit
    // without a hard clip stays silent.
    if (impacts.softImpactAudioClip && !impact.isHard) clip = impacts.softImpactAudioClip;
    if (!clip) return;
    const Vector3 position = transform().TransformPoint(impact.localPosition);
    // Drawn in this order, so a seeded run repeats.
    const float volume = level.volume + Random::Range(-impacts.randomVolume, impacts.randomVolume);
    const float pitch = level.pitch + Random::Range(-impacts.randomPitch, impacts.randomPitch);
    PlayOneTime(std::move(clip), position, volume, pitch);
}

void VehicleManager::PlayOneTime(std::shared_ptr<const AudioClip> clip, Vector3 position,
                                 float volume, float pitch) {
    // The random spread can pull either value down to nothing. Pitch also divides the holder's
    // lifetime below, so it must stay above zero.
    if (volume < 0.01f || pitch < 0.01f || !clip) return;
    GameObject* holder = nullptr;
    if (AudioSource* source = audioClipTemplate.get()) {
        Transform* parent = source->transform().parent();
        holder = Object::Instantiate(source->gameObject(), position, Quaternion::identity(), parent);
    } else {
        holder = GameObject::Create("One shot audio", gameObject().scene());
        holder->transform().SetParent(&transform());
        holder->transform().SetPosition(position);
    }
    AudioSource* audio = holder->GetComponent<AudioSource>();
    if (!audio) {
        audio = holder->AddComponent<AudioSource>();
        // Set only on a source added here; a cloned template keeps its own blend.
        audio->spatialBlend = 1.f;
    }
    audio->clip = std::move(clip);
    audio->volume = volume;
    audio->pitch = pitch;
    audio->dopplerLevel = 0.f;
    audio->Play();
    // Pitch stretches playback: a 2 s clip at pitch 0.5 needs its holder for 4 s.
    Object::Destroy(holder, audio->clip->length() / pitch);
}

}  // namespace lintas
