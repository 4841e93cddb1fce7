// Brake lamps from the hand brake: red while it is applied above 0.1, a relay click at each
// change, and back to the tail light (or dark) whenever it is below 0.1 — which also undoes
// any other colour given to the rear lamps meanwhile, such as the reversing white.
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {
namespace {
constexpr float kBrakeThreshold = 0.1f;

void Wear(const Ref<MeshRenderer>& lamp, const std::shared_ptr<Material>& material) {
    if (MeshRenderer* renderer = lamp.get()) renderer->SetSharedMaterial(material);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void VehicleManager::TombolLampuRem() {
    SetActive(LampuNyalaBelakang, true);
    Wear(LampuBelakang, LampuMerah);
    Wear(LampuBelakangG, LampuMerah);
}

void VehicleManager::TombolLampuRemMati() {
    SetActive(LampuNyalaBelakang, LampuOn);
    const std::shared_ptr<Material>& look = LampuOn ? LampuMerah : LampuMati;
    Wear(LampuBelakang, look);
    Wear(LampuBelakangG, look);
}

void VehicleManager::DoBrakeLamps() {
    const float handbrake = m_vehicle ? m_vehicle->handbrakeInput : 0.f;
    const bool on = handbrake > kBrakeThreshold;
    if (on != m_prevBrakes) {
        // Called on release too: the lamps go back below, unless the hand brake rests at
        // exactly the threshold.
        TombolLampuRem();
        PlaySound();
        m_prevBrakes = on;
    }
    if (handbrake < kBrakeThreshold) TombolLampuRemMati();
}

void VehicleManager::PlaySound() {
    if (AudioSource* source = audioClipTemplate.get()) source->PlayOneShot(soundRem);
}

}  // namespace lintas
