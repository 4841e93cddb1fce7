// Rear lamps from the pedals. The hand brake keeps its own state machine: red above 0.1 and a
// relay click at each change. Besides it, the brake pedal lights the brake lamps and reverse
// lights the reversing glass white, so the rear lamps show what the driver does in every
// frame; with neither, they go back to the tail light's dimmer glow (or dark). The red light
// behind the vehicle brightens while braking too.
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {
namespace {
constexpr float kBrakeThreshold = 0.1f;
constexpr float kPedalThreshold = 0.1f;
constexpr float kBrakeLightGain = 2.5f;  // the rear light braking, against the tail light

void Wear(const Ref<MeshRenderer>& lamp, const std::shared_ptr<Material>& material) {
    if (MeshRenderer* renderer = lamp.get()) renderer->SetSharedMaterial(material);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void VehicleManager::SetRearLight(bool braking) {
    Light* light = LampuNyalaBelakang ? LampuNyalaBelakang->GetComponent<Light>() : nullptr;
    if (!light) return;
    if (tailLightIntensity_ < 0.f) tailLightIntensity_ = light->intensity();
    light->SetIntensity(braking ? tailLightIntensity_ * kBrakeLightGain : tailLightIntensity_);
}

void VehicleManager::TombolLampuRem() {
    SetActive(LampuNyalaBelakang, true);
    SetRearLight(true);
    Wear(LampuBelakang, LampuMerah);
    Wear(LampuBelakangG, LampuMerah);
}

void VehicleManager::TombolLampuRemMati() {
    SetActive(LampuNyalaBelakang, LampuOn);
    SetRearLight(false);
    const std::shared_ptr<Material>& look = LampuOn ? (tailLampGlass ? tailLampGlass : LampuMerah) : LampuMati;
    Wear(LampuBelakang, look);
    Wear(LampuBelakangG, look);
}

VehicleManager::RearLamps VehicleManager::RearLampsFor(float handbrake, float brake,
                                                       float throttle, int gear) {
    return {handbrake > kBrakeThreshold || brake > kPedalThreshold,
            throttle < -kPedalThreshold || gear < 0};
}

void VehicleManager::DoBrakeLamps() {
    VehicleController* vehicle = m_vehicle.get();
    const float handbrake = vehicle ? vehicle->handbrakeInput : 0.f;
    const bool on = handbrake > kBrakeThreshold;
    if (on != m_prevBrakes) {
        TombolLampuRem();
        PlaySound();
        m_prevBrakes = on;
    }
    // A hand brake resting at exactly the threshold leaves the lamps as the change set them.
    if (handbrake == kBrakeThreshold || !vehicle) return;
    const RearLamps rear =
        RearLampsFor(handbrake, vehicle->brakeInput, vehicle->throttleInput, m_gear);
    if (rear.brake)
        TombolLampuRem();
    else
        TombolLampuRemMati();
    if (rear.reversing) Wear(LampuBelakang, LampuPutih);
}

void VehicleManager::PlaySound() {
    if (AudioSource* source = audioClipTemplate.get()) source->PlayOneShot(soundRem);
}

}  // namespace lintas
