// VehiclelInput: turns the player's controls into the vehicle controller's four inputs every
// physics step. One pedal axis serves both directions: pushing against the way the vehicle
// rolls brakes first, then drives the other way. In tilt mode it also feeds the steering axis
// from the accelerometer. Depends on core, physics (VehicleController), input, prefs.
#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/vehicle_controller.h"
namespace lintas {

// Only named here: its UI headers cannot meet the render headers some users include.
class Setir;

// Throttle (negative drives backwards) and brake for one pedal reading.
struct PedalCommand {
    float throttle = 0.f;
    float brake = 0.f;
};

class VehiclelInput : public Component {
public:
    Ref<VehicleController> target;
    Ref<Setir> steeringWheelController;
    std::shared_ptr<VirtualAxis> m_SteerAxis;
    bool Tilt = false;
    float steerInput = 0.f;
    float handbrakeInput = 0.f;
    float forwardInput = 0.f;
    float reverseInput = 0.f;

    // speed in m/s (positive forward); forward and reverse are the two halves of "Vertical".
    static PedalCommand ResolvePedals(float speed, float forward, float reverse);
    // angle/90 clamped to -1..1, angle being the tilt of the device about its long axis.
    static float TiltSteer(Vector3 acceleration);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace lintas
