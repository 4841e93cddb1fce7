// WheelCollider: one ray-cast wheel of the rigid body above it: suspension, steer angle,
// motor and brake torque, and what it found on the ground (grounded, ground collider and
// material, slip, rpm). The physics system runs every wheel of a body together before each
// step (see wheel_solver.h). The transform is the top of the suspension; the tyre hangs
// down the object's -up axis. Depends on wheel_solver.h and the physics components.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/wheel_solver.h"

namespace lintas {

class Collider;
class PhysicsCollider;
class Rigidbody;

struct WheelHit {
    Vector3 point;
    Vector3 normal{0.f, 1.f, 0.f};
    Vector3 forwardDir{0.f, 0.f, 1.f};
    Vector3 sidewaysDir{1.f, 0.f, 0.f};
    float force = 0.f;         // suspension load, N
    float forwardSlip = 0.f;   // m/s
    float sidewaysSlip = 0.f;  // m/s
    Collider* collider = nullptr;
};

class WheelCollider final : public Component {
public:
    ~WheelCollider() override;

    // Physical set-up; see WheelSettings for units.
    WheelSettings settings;
    Vector3 center;  // mount point in the object's frame

    float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float nm);
    float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float nm);
    // Degrees about the object's up axis, positive steers right.
    float steerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }
    // Engine spin this wheel carries through the gearbox, kg m² (see WheelSim).
    void SetDrivelineInertia(float kgm2) { drivelineInertia_ = kgm2; }

    bool isGrounded() const { return state_.grounded; }
    float rpm() const { return state_.rpm(); }
    // Radians per second, positive rolling forward.
    float angularVelocity() const { return state_.angularVelocity; }
    float compression() const { return state_.compression; }
    float combinedSlip() const { return state_.combinedSlip(); }
    // False when not touching the ground.
    bool GetGroundHit(WheelHit& hit) const;
    Collider* groundCollider() const;
    // The ground's material, null when it has none (or the wheel is in the air).
    PhysicMaterial* groundMaterial() const;
    // Where the tyre is drawn: travel, steer and spin applied.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Mount point in the attached body's frame (the object's own when there is none).
    Vector3 localPosition() const;
    Rigidbody* attachedRigidbody() const;
    const WheelState& state() const { return state_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    float motorTorque_ = 0.f;
    float brakeTorque_ = 0.f;
    float steerAngle_ = 0.f;
    float drivelineInertia_ = 0.f;
    WheelState state_;
    Ref<Collider> ground_;
    Vector3 forwardDir_{0.f, 0.f, 1.f};
    Ref<Rigidbody> body_;  // kept by the physics system
};

}  // namespace lintas
