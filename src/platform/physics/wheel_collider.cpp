// WheelCollider inputs, readouts and registration; the physics system runs the wheel.
#include "platform/physics/wheel_collider.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace lintas {

// Holds what the vehicle asks of one wheel and presents what the physics system last found for it.
// Enabling registers the wheel with its world's system, which fills in the state, ground and body
// read here. Motor torque wakes a sleeping body only when it is not zero, so a parked vehicle can
// stay asleep.
void WheelCollider::SetMotorTorque(float nm) {
    motorTorque_ = nm;
    if (nm != 0.f && body_) body_->WakeUp();
}

// Negative values become zero, so a brake cannot drive the wheel.
void WheelCollider::SetBrakeTorque(float nm) {
    brakeTorque_ = std::max(0.f, nm);
}

WheelCollider::~WheelCollider() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->Remove(*this);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return body_.get();
}

Collider* WheelCollider::groundCollider() const {
    return ground_.get();
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // In the air the caller's hit is left unchanged.
    if (!state_.grounded) return false;
    hit.point = FromBullet(state_.contactPoint);
    hit.normal = FromBullet(state_.contactNormal);
    hit.forwardDir = forwardDir_;
    // Normal (0, 1, 0) and forward (0, 0, 1) give (1, 0, 0), the wheel's right.
    hit.sidewaysDir = Vector3::Cross(hit.normal, forwardDir_).normalized();
    hit.force = state_.load;
    hit.forwardSlip = state_.forwardSlip;
    hit.sidewaysSlip = state_.sidewaysSlip;
    hit.collider = ground_.get();
    return true;
}

PhysicMaterial* WheelCollider::groundMaterial() const {
    if (!state_.grounded) return nullptr;
    auto* c = dynamic_cast<PhysicsCollider*>(ground_.get());
    return c ? c->sharedMaterial().get() : nullptr;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const Vector3 up = t.up();
    // In the air the wheel hangs at full travel; with 0.25 m of travel and 0.10 compressed it sits
    // 0.15 below the mount.
    const float travel = settings.suspensionDistance - (state_.grounded ? state_.compression : 0.f);
    position = t.TransformPoint(center) - up * travel;
    // Applied right to left: spin about the axle, then the object's rotation, then steering about
    // its up axis.
    rotation = Quaternion::AngleAxis(steerAngle_, up) * t.rotation() *
               Quaternion::AngleAxis(state_.rotationDeg, Vector3::right());
}

Vector3 WheelCollider::localPosition() const {
    const Vector3 mount = transform().TransformPoint(center);
    if (Rigidbody* rb = body_.get()) return rb->transform().InverseTransformPoint(mount);
    return transform().localPosition() + center;
}

void WheelCollider::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Of(world());
    if (!system) {
        Log::Warning("WheelCollider on '" + name() + "' has no physics system in its world");
        return;
    }
    system->Add(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::Of(world())) system->Remove(*this);
}

}  // namespace lintas
