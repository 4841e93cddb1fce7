// CarController: the simple car physics of traffic vehicles. Move(accel, footbrake,
// handbrake, steering) sets the wheel colliders' motor, brake and steer; the footbrake
// reverses once the car has stopped. Exposes its wheel colliders so the traffic driver can
// count grounded wheels and steer the front ones itself.
// Depends on rigidbody.h and wheel_collider.h.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace lintas {

class Rigidbody;
class WheelCollider;

class CarController final : public Component {
public:
    float maxSteerAngle = 25.f;              // degrees at full steering input
    float fullTorqueOverAllWheels = 2000.f;  // N m shared by every wheel at full accel
    float reverseTorque = 500.f;             // N m over all wheels backing up
    float brakeTorque = 3000.f;              // N m per wheel at full footbrake
    float maxHandbrakeTorque = 6000.f;       // N m per rear wheel
    float downforce = 100.f;                 // N per m/s of speed
    float topSpeed = 30.f;                   // m/s
    // Height of the centre of mass above the object's origin; low keeps the car on its
    // wheels in sharp turns. Negative leaves the body's own.
    float centerOfMassHeight = 0.4f;

    // accel 0..1, footbrake -1..0, handbrake 0..1, steering -1..1; values outside are
    // clamped into range.
    void Move(float accel, float footbrake, float handbrake, float steering);

    // The wheels below this object, front ones first when found.
    const std::vector<WheelCollider*>& wheelColliders();
    int GroundedWheelCount();
    // Signed forward speed, m/s.
    float speed() const;
    float accelInput() const { return accel_; }
    float brakeInput() const { return footbrake_; }
    float handbrakeInput() const { return handbrake_; }
    float steerInput() const { return steering_; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Rigidbody* body() const;
    bool IsFront(const WheelCollider& w) const;

    Ref<Rigidbody> body_;
    std::vector<WheelCollider*> wheels_;
    std::vector<bool> front_;  // per wheel: ahead of the centre
    bool wheelsFound_ = false;
    float accel_ = 0.f, footbrake_ = 0.f, handbrake_ = 0.f, steering_ = 0.f;
};

}  // namespace lintas
