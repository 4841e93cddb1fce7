// The engine's voice: wheel speed through a simulated gearbox to an engine rpm, and the rpm
// and throttle to the looping sound's pitch and volume. The gearbox only listens; it never
// acts on the physics.
#include <cmath>

#include "platform/core/world.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {
namespace {
// Each call of DoEngineAudio averages the driven wheels' speed, limits how fast it may change, and
// lets SimulateGearbox turn it into a gear and an rpm. The rpm and the throttle are then smoothed
// and passed to the Process helpers, which set pitch and volume on the looping source. The
// smoothed values live in members between frames, so each result builds on the one before.
constexpr float kRadPerSecToRpm = 57.29578f / 6.f;
}  // namespace

// First gear climbs from idle to gearUpRpm; each later gear covers the span from gearDownRpm to
// gearUpRpm. With ratio 16, idle 600, down 3000 and up 5000, wheels at 450 rpm give 7200, which is
// u = 2800 past the first change at 4400. With a span of 2000 that is gear 1 + 2 = 3 at 3000 + 800
// = 3800 rpm. Past the top gear the rpm keeps rising until the clamp to maxRpm.
VehicleManager::GearAndRpm VehicleManager::SimulateGearbox(const Engine& e, float wheelsRpm) {
    const float engineRpm = wheelsRpm * e.wheelsToEngineRatio;
    const float span = e.gearUpRpm - e.gearDownRpm;
    GearAndRpm out;
    if (std::fabs(wheelsRpm) < 1.f) {
        out = {0, std::fabs(engineRpm) + e.idleRpm};
    } else if (engineRpm < 0.f) {
        // A span of zero or less stays in first gear, which keeps the division and fmod below from
        // a zero divisor.
        out = {-1, std::fabs(engineRpm) + e.idleRpm};
    } else if (engineRpm < e.gearUpRpm - e.idleRpm || span <= 0.f) {
        out = {1, engineRpm + e.idleRpm};
    } else {
        const float u = engineRpm - (e.gearUpRpm - e.idleRpm);
        const int g = static_cast<int>(u / span) + 2;
        if (g > e.gears)
            out = {e.gears, e.gearDownRpm + u - span * static_cast<float>(e.gears - 2)};
        else
            out = {g, e.gearDownRpm + std::fmod(u, span)};
    }
    out.rpm = Mathf::Clamp(out.rpm, 10.f, e.maxRpm);
    return out;
}

void VehicleManager::DoEngineAudio() {
    VehicleController* vehicle = m_vehicle.get();
    if (!vehicle) return;
    float angularVelocity = 0.f;
    int driven = 0;
    for (const WheelData& wheel : vehicle->wheelState()) {
        if (!wheel.isDriven) continue;
        angularVelocity += wheel.angularVelocity;
        ++driven;
    }
    // Without a driven wheel there is no speed to follow; the gear and rpm members keep their last
    // values.
    if (driven == 0) {
        StopAudio(engine.audioSource.get());
        return;
    }
    const float dt = Time::deltaTime();
    // One rpm is 6 degrees per second, so an average of 20 rad/s is about 191 rpm.
    const float target = angularVelocity / static_cast<float>(driven) * kRadPerSecToRpm;
    m_wheelsRpm = Mathf::MoveTowards(m_wheelsRpm, target, wheelsRpmChangeRateLimit * dt);

    const GearAndRpm simulated = SimulateGearbox(engine, m_wheelsRpm);
    m_gear = simulated.gear;
    // The direction of the change picks the smoothing rate; while the gear equals m_lastGear the
    // rate stays as it was.
    if (m_gear != m_lastGear)
        m_engineRpmDamp = m_gear > m_lastGear ? engine.gearUpRpmRate : engine.gearDownRpmRate;
    m_engineRpm = Mathf::Lerp(m_engineRpm, simulated.rpm, m_engineRpmDamp * dt);
    const float throttle = vehicle->throttleInput;
    m_engineThrottleRpm =
        Mathf::Lerp(m_engineThrottleRpm, throttle * engine.throttleRpmBoost, m_engineRpmDamp * dt);

    AudioSource* audio = engine.audioSource.get();
    // The gear is already stored by now, so the reversing lamps, which read m_gear, work without a
    // sound source.
    if (!audio) return;
    const float ratio = Mathf::InverseLerp(engine.idleRpm, engine.maxRpm,
                                           m_engineRpm + m_engineThrottleRpm);
    ProcessContinuousAudioPitch(audio, ratio, engine.idlePitch, engine.maxPitch);
    const float volume = Mathf::LerpUnclamped(engine.idleVolume, engine.maxVolume, ratio) +
                         std::fabs(throttle) * engine.throttleVolumeBoost;
    ProcessVolume(audio, volume, engine.volumeChangeRateUp, engine.volumeChangeRateDown);
}

void VehicleManager::ProcessContinuousAudioPitch(AudioSource* audio, float ratio, float minPitch,
                                                 float maxPitch) {
    if (!audio) return;
    audio->pitch = Mathf::LerpUnclamped(minPitch, maxPitch, ratio);
    audio->loop = true;
    // Started only when silent, as this runs every frame and must not restart the loop.
    if (!audio->isPlaying()) audio->Play();
}

// Sets the volume at once, where ProcessVolume eases towards it.
void VehicleManager::ProcessContinuousAudio(AudioSource* audio, float ratio, float minPitch,
                                            float maxPitch, float minVolume, float maxVolume) {
    if (!audio) return;
    ProcessContinuousAudioPitch(audio, ratio, minPitch, maxPitch);
    audio->volume = Mathf::LerpUnclamped(minVolume, maxVolume, ratio);
}

void VehicleManager::ProcessVolume(AudioSource* audio, float volume, float changeRateUp,
                                   float changeRateDown) {
    if (!audio) return;
    const float rate = audio->volume < volume ? changeRateUp : changeRateDown;
    // Closes a share of the gap each frame: from 0.2 towards 1 at rate 5 and 0.02 s, a tenth of
    // 0.8 gives 0.28. The cap at 1 keeps a long frame from overshooting.
    audio->volume += (volume - audio->volume) * std::min(1.f, Time::deltaTime() * rate);
}

void VehicleManager::StopAudio(AudioSource* audio) {
    if (audio) audio->Stop();
}

}  // namespace lintas
