// Rigidbody: puts its object under physics. Its colliders (on the object and on children
// without a body of their own) form one compound shape; it follows the transform when moved
// by hand or kinematic, and writes the simulated pose back after each step. Keeps the last
// two poses so what is drawn can be interpolated between steps.
// Depends on physics_collider.h and Bullet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_collider.h"

namespace lintas {

class WheelCollider;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Which axes the simulation may not move or turn.
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// One touching point of a body that reports its contacts, from the last step.
struct ContactPoint {
    Ref<Collider> other;
    Vector3 point;
    Vector3 normal;            // pointing away from the other collider
    Vector3 relativeVelocity;  // of this body against the other at the point, before the step
    float impulse = 0.f;       // N s pushed apart in the step
    bool isNew = false;        // the other collider did not touch at the step before
};

class Rigidbody final : public Component, public PhysicsOwner {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool on) { interpolate_ = on; }

    // Centre of mass in the object's frame: the middle of its colliders unless set.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    // The simulated pose (the transform may be ahead when moved by hand).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there over the next step, pushing what they meet.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Contacts of the last step, collected only while switched on.
    void SetReportContacts(bool on) { reportContacts_ = on; }
    bool reportContacts() const { return reportContacts_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }

    // Pose to draw this frame, between the last two steps by `alpha` (0..1).
    Vector3 InterpolatedPosition(float alpha) const;
    Quaternion InterpolatedRotation(float alpha) const;
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    void OnEnable() override;
    void OnDisable() override;
    Collider* ColliderForChild(int childIndex) override;

private:
    friend class PhysicsSystem;
    friend class WheelCollider;
    friend class Physics;
    friend class VehicleController;
    friend class PhysicsCollider;

    struct Part {
        Ref<PhysicsCollider> collider;
        BuiltShape shape;
    };
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    btRigidBody* body() const { return body_.get(); }
    btTransform ObjectToBody() const;
    void ApplyDynamicsSettings();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    std::uint32_t constraints_ = kFreezeNone;
    bool interpolate_ = true;
    bool autoCenterOfMass_ = true;
    Vector3 centerOfMass_;
    bool reportContacts_ = false;

    // Kept by the physics system.
    PhysicsSystem* system_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btMotionState> motion_;
    std::vector<Part> parts_;
    std::vector<WheelCollider*> wheels_;
    PhysicsTag tag_;
    std::uint64_t seenChange_ = ~0ull;
    Pose previous_, current_;
    std::vector<ContactPoint> contacts_;
    std::vector<int> touchedBefore_;  // instance ids of colliders touched at the last step
    Vector3 pendingVelocity_, pendingAngularVelocity_;                // until the body exists
    btVector3 stepVelocity_{0, 0, 0}, stepAngularVelocity_{0, 0, 0};  // before the last step
};

}  // namespace lintas
