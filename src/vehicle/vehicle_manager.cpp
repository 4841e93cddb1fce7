// VehicleManager's route flags, its lifecycle and the order of its frame; the sounds and the
// brake lamps are in their own files.
#include "vehicle/vehicle_manager.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "vehicle/headlights_flag.h"

namespace lintas {

void VehicleManager::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Finish")) Finish = true;
    if (other.CompareTag("Laut")) Laut = true;
}

void VehicleManager::OnEnable() {
    m_vehicle = GetComponent<VehicleController>();
    if (VehicleController* vehicle = m_vehicle.get()) {
        vehicle->processContacts = true;
        impactListener_ =
            vehicle->AddImpactListener([this](const VehicleImpact& hit) { DoImpactAudio(hit); });
        vehicle->computeExtendedTireData = true;
    }
    if (engine.gears <= 1) engine.gears = 2;
    m_wheelsRpm = 0.f;
    m_engineRpmDamp = engine.gearUpRpmRate;
}

void VehicleManager::OnDisable() {
    if (VehicleController* vehicle = m_vehicle.get()) vehicle->RemoveImpactListener(impactListener_);
    impactListener_ = 0;
    StopAudio(engine.audioSource.get());
}

void VehicleManager::Start() {
    WarnOfMissingSounds();
}

// Once per vehicle: what is missing stays silent and everything else plays.
void VehicleManager::WarnOfMissingSounds() const {
    auto missing = [this](bool set, const char* what) {
        if (!set) Log::Warning("VehicleManager on '" + name() + "': no " + what + "; it stays silent");
    };
    const AudioSource* engineSource = engine.audioSource.get();
    const AudioSource* skidSource = wheels.skidAudioSource.get();
    missing(engineSource, "engine.audioSource");
    if (engineSource) missing(engineSource->clip != nullptr, "clip on engine.audioSource");
    missing(skidSource, "wheels.skidAudioSource");
    if (skidSource) missing(skidSource->clip != nullptr, "clip on wheels.skidAudioSource");
    missing(impacts.hardImpactAudioClip != nullptr, "impacts.hardImpactAudioClip");
    missing(impacts.softImpactAudioClip != nullptr, "impacts.softImpactAudioClip");
    missing(soundRem != nullptr, "soundRem");
    missing(audioClipTemplate.get(), "audioClipTemplate");
}

// Frame order: headlights flag, cab wheel, brake lamps, engine, tyres, then the gear is
// remembered for the next frame's change test.
void VehicleManager::Update() {
    LampuOn = HeadlightsFlag::on;
    TurnSteeringWheel();
    DoBrakeLamps();
    DoEngineAudio();
    DoTireAudio();
    m_lastGear = m_gear;
}

// Full lock turns the wheel half its lock-to-lock travel; right lock turns it clockwise as
// seen from the driver (negative about the column's forward axis).
void VehicleManager::TurnSteeringWheel() {
    Transform* wheel = steeringWheel.get();
    VehicleController* vehicle = m_vehicle.get();
    if (!wheel || !vehicle) return;
    const float lock = vehicle->maxSteerAngle();
    const float z = lock > 0.f ? degreesOfRotation * -0.5f * vehicle->steerAngle() / lock : 0.f;
    const Vector3 euler = wheel->localEulerAngles();
    wheel->SetLocalEulerAngles({euler.x, euler.y, z});
}

}  // namespace lintas
