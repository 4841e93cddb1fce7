// VehicleManager: the record of a player vehicle's fittings (lamps, doors, wipers and lamp
// materials), the view settings the cameras read, and the two route flags raised when the
// vehicle drives into the finish or into the sea. The trip controller copies the fittings
// once and polls the flags every frame.
// Beside the physics it voices the vehicle: the engine through a simulated gearbox (whose
// gear and rpm the dashboard reads), the tyres' skid, impacts where they happen, and the
// rear lamps from the pedals and the hand brake (with a relay click); it also turns the cab's
// steering wheel. Split: vehicle_manager.cpp (flags), vehicle_engine_audio.cpp, vehicle_tyre_audio.cpp,
// vehicle_impact_audio.cpp, vehicle_brake_lamps.cpp.
// Depends on core, audio, physics (VehicleController), render (renderer and material types).
#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/core/collider.h"
#include "platform/core/object.h"
#include "platform/physics/vehicle_controller.h"

namespace lintas {

// Declared only: the render module's headers clash with the UI's, and the HUD code that
// reads these fields includes the UI.
class MeshRenderer;
class Material;

class VehicleManager : public Component {
public:
    // The looping engine sound and how it follows the simulated engine.
    struct Engine {
        Ref<AudioSource> audioSource;
        float idleRpm = 600.f;
        float idlePitch = 0.25f;
        float idleVolume = 0.4f;
        float maxRpm = 6000.f;
        float maxPitch = 1.5f;
        float maxVolume = 0.6f;
        float throttleRpmBoost = 500.f;
        float throttleVolumeBoost = 0.4f;
        float wheelsToEngineRatio = 16.f;
        int gears = 5;
        float gearDownRpm = 2500.f;
        float gearUpRpm = 5000.f;
        float gearUpRpmRate = 5.f;    // per second
        float gearDownRpmRate = 6.f;  // per second
        float volumeChangeRateUp = 48.f;
        float volumeChangeRateDown = 16.f;
    };
    // The looping skid sound, from the tyres' combined slip (m/s).
    struct Wheels {
        Ref<AudioSource> skidAudioSource;
        float skidMinSlip = 2.f;
        float skidMaxSlip = 7.f;
        float skidMinPitch = 0.9f;
        float skidMaxPitch = 0.8f;  // lower: a harder skid sounds deeper
        float skidMaxVolume = 0.75f;
    };
    // One-shot impact sounds, scaled by the closing speed (m/s).
    struct Impacts {
        std::shared_ptr<const AudioClip> hardImpactAudioClip;
        std::shared_ptr<const AudioClip> softImpactAudioClip;
        float minSpeed = 0.1f;
        float maxSpeed = 10.f;
        float minPitch = 0.3f;
        float maxPitch = 0.6f;
        float randomPitch = 0.2f;
        float minVolume = 0.7f;
        float maxVolume = 1.f;
        float randomVolume = 0.2f;
    };
    // What the simulated gearbox makes of a wheel speed.
    struct GearAndRpm {
        int gear = 0;      // -1 reverse, 0 neutral, 1..gears
        float rpm = 0.f;   // target engine rpm, clamped to 10..maxRpm
    };
    // Volume and pitch of an impact before its random spread; nothing plays at or below
    // `minSpeed`.
    struct ImpactLevel {
        bool plays = false;
        float volume = 0.f;
        float pitch = 0.f;
    };

    Ref<MeshRenderer> LampuBelakang;
    Ref<MeshRenderer> LampuDepan;
    Ref<MeshRenderer> LampuRetingKanan;
    Ref<MeshRenderer> LampuRetingKiri;
    Ref<MeshRenderer> LampuBelakangG;
    Ref<MeshRenderer> LampuRetingKananG;
    Ref<MeshRenderer> LampuRetingKiriG;
    Ref<Transform> PintuKiri;
    Ref<Transform> PintuKanan;
    Ref<Transform> PintuAtas;
    Ref<Transform> PintuBawah;
    Ref<MeshRenderer> StroboLamp;
    Ref<MeshRenderer> StroboList;
    Ref<GameObject> LampuNyalaDepan;
    Ref<GameObject> LampuNyalaBelakang;
    Ref<GameObject> LampuJauh;
    Ref<GameObject> Reting;
    Ref<GameObject> WiperKiri;
    Ref<GameObject> WiperKanan;
    Ref<GameObject> SuaraWiper;
    Ref<Transform> driverView;
    float viewDistance = 10.f;
    float viewHeight = 3.5f;
    std::shared_ptr<Material> LampuMati;
    std::shared_ptr<Material> LampuKuning;
    std::shared_ptr<Material> LampuMerah;
    std::shared_ptr<Material> LampuPutih;
    std::shared_ptr<Material> LampuStroboOff;
    std::shared_ptr<Material> LampuStroboOn;
    // The rear glasses' tail-light glow with the headlights on: dimmer than LampuMerah, the
    // brake lamps' red, so braking shows at night too. Without it the tail light wears
    // LampuMerah.
    std::shared_ptr<Material> tailLampGlass;
    bool Finish = false;
    bool Laut = false;

    // ---- sound, brake lamps and the cab wheel ----
    bool LampuOn = false;  // the trip's headlights flag, copied every frame
    Ref<Transform> steeringWheel;
    bool m_prevBrakes = false;
    float degreesOfRotation = 420.f;  // lock to lock
    std::shared_ptr<const AudioClip> soundRem;
    Ref<AudioSource> audioClipTemplate;  // plays soundRem; cloned for impact sounds
    Engine engine;
    Wheels wheels;
    Impacts impacts;
    float skidRatioChangeRate = 40.f;
    float wheelsRpmChangeRateLimit = 400.f;
    Ref<VehicleController> m_vehicle;
    float m_engineRpm = 0.f;
    float m_engineThrottleRpm = 0.f;
    float m_engineRpmDamp = 0.f;
    float m_wheelsRpm = 0.f;
    int m_gear = 0;
    int m_lastGear = 0;
    float m_skidRatio = 0.f;

    [[nodiscard]] int simulatedGear() const { return m_gear; }
    [[nodiscard]] float simulatedEngineRpm() const { return m_engineRpm; }

    // Brake lamps lit red; and back to the tail light (headlights on) or dark.
    void TombolLampuRem();
    void TombolLampuRemMati();
    // What the rear lamps show for the inputs of the last physics step and the simulated gear.
    struct RearLamps {
        bool brake = false;      // both rear glasses red, the rear light on
        bool reversing = false;  // the reversing glass white
    };
    [[nodiscard]] static RearLamps RearLampsFor(float handbrake, float brake, float throttle,
                                                int gear);

    [[nodiscard]] static GearAndRpm SimulateGearbox(const Engine& engine, float wheelsRpm);
    [[nodiscard]] static ImpactLevel ImpactLevelFor(const Impacts& impacts, float speed);
    // The impact event's handler: a one-shot where the vehicle was hit.
    void DoImpactAudio(const VehicleImpact& impact);

    // Raises the flags; nothing ever lowers them during a trip.
    void OnTriggerEnter(Collider& other) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void WarnOfMissingSounds() const;
    void TurnSteeringWheel();
    void DoBrakeLamps();
    // The red light behind the vehicle: brighter while braking than as a tail light.
    void SetRearLight(bool braking);
    void PlaySound();
    void DoEngineAudio();
    void DoTireAudio();
    void PlayOneTime(std::shared_ptr<const AudioClip> clip, Vector3 position, float volume,
                     float pitch);
    static void ProcessContinuousAudioPitch(AudioSource* audio, float ratio, float minPitch,
                                            float maxPitch);
    static void ProcessContinuousAudio(AudioSource* audio, float ratio, float minPitch,
                                       float maxPitch, float minVolume, float maxVolume);
    static void ProcessVolume(AudioSource* audio, float volume, float changeRateUp,
                              float changeRateDown);
    static void StopAudio(AudioSource* audio);

    int impactListener_ = 0;
    float tailLightIntensity_ = -1.f;  // the rear light's own, read at its first use
};

}  // namespace lintas
