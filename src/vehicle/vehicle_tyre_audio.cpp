// The tyres' skid: the slip of every wheel on a hard surface, summed (not averaged, so more
// wheels sliding is louder for longer), eased and played as a loop that idles at volume 0.
#include "platform/core/world.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

void VehicleManager::DoTireAudio() {
    VehicleController* vehicle = m_vehicle.get();
    if (!vehicle) return;
    float sum = 0.f;
    for (const WheelData& wheel : vehicle->wheelState()) {
        if (wheel.groundMaterial && wheel.surfaceType != SurfaceType::Hard) continue;
        sum += Mathf::InverseLerp(wheels.skidMinSlip, wheels.skidMaxSlip, wheel.combinedTireSlip);
    }
    m_skidRatio = Mathf::Lerp(m_skidRatio, sum, skidRatioChangeRate * Time::deltaTime());
    ProcessContinuousAudio(wheels.skidAudioSource.get(), Mathf::Clamp01(m_skidRatio),
                           wheels.skidMinPitch, wheels.skidMaxPitch, 0.f, wheels.skidMaxVolume);
}

}  // namespace lintas
