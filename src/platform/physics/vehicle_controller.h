// VehicleController: the player's vehicle physics. Takes steering, throttle (negative drives
// backwards), brake and hand-brake inputs each physics step and drives the wheel colliders
// below it through an automatic gearbox; reports the signed forward speed, the steering
// angles, per-wheel data and impacts, and offers the cameras a cast that ignores the vehicle.
// Depends on rigidbody.h, wheel_collider.h, drivetrain.h, vehicle_settings.h and physics.h.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/drivetrain.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_settings.h"

namespace lintas {

class Rigidbody;
class WheelCollider;

// How one wheel collider takes part. Left empty, the controller finds its wheels: the front
// axle steers, the others drive and take the hand brake, and a third axle trailing the
// driven one steers against the front (a self-steering tag axle).
struct VehicleWheel {
    Ref<WheelCollider> collider;
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
    float steerRatio = 1.f;  // of the front wheels' angle it turns by; negative turns against
};

// What one wheel did at the last physics step.
struct WheelData {
    bool isDriven = false;
    bool grounded = false;
    float angularVelocity = 0.f;               // rad/s, positive rolling forward
    PhysicMaterial* groundMaterial = nullptr;  // null on ground without a material
    SurfaceType surfaceType = SurfaceType::Hard;
    float combinedTireSlip = 0.f;  // m/s; only with computeExtendedTireData
    Collider* groundCollider = nullptr;
};

struct VehicleImpact {
    Vector3 localPosition;  // where, in the vehicle's frame
    Vector3 localVelocity;  // closing velocity into the obstacle, vehicle frame
    bool isHard = true;     // the obstacle's surface is hard
    Collider* other = nullptr;
};

class VehicleController final : public Component {
public:
    using ImpactHandler = std::function<void(const VehicleImpact&)>;

    VehicleController();

    // Inputs, read at every physics step.
    float steerInput = 0.f;      // -1 left .. 1 right
    float throttleInput = 0.f;   // -1 .. 1; negative drives backwards
    float brakeInput = 0.f;      // 0 .. 1
    float handbrakeInput = 0.f;  // 0 .. 1
    // Switches: report impacts; compute each tyre's combined slip.
    bool processContacts = false;
    bool computeExtendedTireData = false;

    std::vector<VehicleWheel> wheels;

    const VehicleSettings& settings() const { return settings_; }
    // Takes new parameters now: body mass and balance, wheels, engine and gearbox.
    void ApplySettings(const VehicleSettings& settings);

    // Signed forward speed, m/s (positive moving forward).
    float speed() const { return speed_; }
    // Front wheel angle now and at full lock, degrees.
    float steerAngle() const { return steerAngle_; }
    float maxSteerAngle() const { return settings_.maxSteerAngle; }
    int gear() const { return drivetrain_.gear(); }
    float engineRpm() const { return drivetrain_.engineRpm(); }
    const std::vector<WheelData>& wheelState() const { return wheelState_; }
    Rigidbody* rigidbody() const;

    // Handlers run during the physics step that finds a new hit; returns an id for removal.
    int AddImpactListener(ImpactHandler handler);
    void RemoveImpactListener(int id);
    // The last impact reported.
    const VehicleImpact& lastImpact() const { return lastImpact_; }

    // A ray (radius 0) or sphere cast that never hits this vehicle.
    bool CastIgnoringVehicle(Vector3 origin, Vector3 direction, float maxDistance, float radius,
                             LayerMask mask, RaycastHit& hit) const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void FindWheels();
    void SteerTagAxle();
    [[nodiscard]] float AxleZ(const WheelCollider& wheel) const;
    void ApplyToBodyAndWheels();
    void UpdateSteering(float dt);
    void UpdateDrive(float dt);
    void Push(Vector3 force, Vector3 worldPoint);
    void ApplyAero();
    void ApplyAntiRoll();
    void ReportImpacts();
    void ReadWheels();
    void WakeOnInputChange();

    VehicleSettings settings_;
    Drivetrain drivetrain_;
    Ref<Rigidbody> body_;
    float speed_ = 0.f;
    float steerAngle_ = 0.f;
    std::vector<WheelData> wheelState_;
    std::vector<std::pair<int, ImpactHandler>> impactHandlers_;
    int nextHandlerId_ = 1;
    VehicleImpact lastImpact_;
    float lastInputs_[4] = {0.f, 0.f, 0.f, 0.f};
};

}  // namespace lintas
