// Rigidbody settings, forces and pose; the physics system builds and steps its Bullet body.
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"

namespace lintas {
namespace {

// Keeps a rigid body's settings and passes them to its Bullet body when there is one. Without a
// body the setters just store their values, and forces and torques are dropped. Mass, drag,
// gravity and constraint changes go through ApplyDynamicsSettings at once; a change of the
// kinematic flag or the centre of mass is reported with MarkDirty instead. Bullet places a body at
// its centre of mass, so ObjectToBody links that pose to the object's. MovePosition and
// MoveRotation write to the transform, not to the body.
btVector3 Axes(bool x, bool y, bool z) {
    return {x ? 0.f : 1.f, y ? 0.f : 1.f, z ? 0.f : 1.f};
}

// Bullet's damping keeps (1 - d)^dt of the speed each step; drag here slows like 1 / (1 + drag).
float DampingFor(float drag) {
    // Drag 3 gives 3 / 4 = 0.75, which leaves a quarter of the speed after one second.
    return std::clamp(drag / (1.f + drag), 0.f, 1.f);
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (system_) system_->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    if (mass <= 0.f) {
        Log::Warning("Rigidbody on '" + name() + "': mass must be positive, keeping " +
                     std::to_string(mass_));
        return;
    }
    mass_ = mass;
    ApplyDynamicsSettings();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.f, drag);
    ApplyDynamicsSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.f, drag);
    ApplyDynamicsSettings();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyDynamicsSettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (system_) system_->MarkDirty(*this);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    constraints_ = constraints;
    ApplyDynamicsSettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Unfreezing clears all three rotation bits, even one that was set alone; the position bits
    // stay.
    SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    if (system_) system_->MarkDirty(*this);
}

void Rigidbody::ResetCenterOfMass() {
    // centerOfMass_ keeps its old value here; only the flag and the dirty mark change.
    autoCenterOfMass_ = true;
    if (system_) system_->MarkDirty(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass_;
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBullet(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // Stored even without a body, so that velocity() has something to return until one exists.
    pendingVelocity_ = v;
    if (!body_ || kinematic_) return;
    body_->setLinearVelocity(ToBullet(v));
    // A sleeping body would not move with its new speed, so wake it; a zero speed leaves it
    // asleep.
    if (v.sqrMagnitude() > 0.f) body_->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBullet(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    pendingAngularVelocity_ = w;
    if (!body_ || kinematic_) return;
    body_->setAngularVelocity(ToBullet(w));
    if (w.sqrMagnitude() > 0.f) body_->activate();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!body_) return pendingVelocity_;
    return FromBullet(
        body_->getVelocityInLocalPoint(ToBullet(worldPoint) - body_->getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    if (!body_) return transform().position();
    // The body sits at the centre of mass, so take that offset out: with centre (0, 1, 0), an
    // unturned body at height 3 puts the object at height 2.
    return FromBullet((body_->getWorldTransform() * ObjectToBody().inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    return body_ ? FromBullet(body_->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A push through the centre of mass has no lever arm, so it adds no spin while transform and
    // body agree.
    AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!body_ || kinematic_) return;
    const btVector3 rel = ToBullet(worldPoint) - body_->getCenterOfMassPosition();
    btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 3 on
            // mass 2 needs a force of 6.
            body_->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(f * mass_, rel);
            break;
    }
    body_->activate();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!body_ || kinematic_) return;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Scale by the inertia so every axis turns alike, as the mode promises.
            const btVector3 inertia = body_->getLocalInertia();
            const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
            // The inertia is given along the body's own axes, so the torque is turned into them,
            // scaled and turned back. With inertia 2 about y, a request of 3 becomes 6, which
            // Bullet divides back to 3.
            btVector3 local = basis.transpose() * t;
            local *= inertia;
            if (mode == ForceMode::Acceleration) {
                body_->applyTorque(basis * local);
            } else {
                body_->applyTorqueImpulse(basis * local);
            }
            break;
        }
    }
    body_->activate();
}

void Rigidbody::MovePosition(Vector3 position) {
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    transform().SetRotation(rotation);
}

bool Rigidbody::IsSleeping() const {
    return body_ && !kinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Passing true wakes a kinematic body too, which a plain activate() leaves alone.
    if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || kinematic_) return;
    // Clear the speeds as well, or the body would carry on with its old motion once woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

Vector3 Rigidbody::InterpolatedPosition(float alpha) const {
    return Vector3::LerpUnclamped(previous_.position, current_.position,
                                  std::clamp(alpha, 0.f, 1.f));
}

Quaternion Rigidbody::InterpolatedRotation(float alpha) const {
    return Quaternion::Slerp(previous_.rotation, current_.rotation, alpha);
}

void Rigidbody::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Of(world());
    if (!system) {
        Log::Warning("Rigidbody on '" + name() + "' has no physics system in its world");
        return;
    }
    system->Add(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->Remove(*this);
}

Collider* Rigidbody::ColliderForChild(int childIndex) {
    if (parts_.empty()) return nullptr;
    // An index of -1 (shape not compound) or one past the end falls back to the first collider.
    const int i = childIndex < 0 || childIndex >= static_cast<int>(parts_.size()) ? 0 : childIndex;
    return parts_[i].collider.get();
}

btTransform Rigidbody::ObjectToBody() const {
    // There is no turn in this offset, so rotation() can use the body's rotation as it is.
    return btTransform(btQuaternion::getIdentity(), ToBullet(centerOfMass_));
}

void Rigidbody::ApplyDynamicsSettings() {
    if (!body_) return;
    if (kinematic_) {
        // Bullet treats mass 0 as infinite, so contacts can't push a kinematic body.
        body_->setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (compound_->getNumChildShapes() > 0) {
            compound_->calculateLocalInertia(mass_, inertia);
        } else {
            // Zero inertia would keep Bullet from turning a body without shapes, so it gets a
            // stand-by value: mass 10 gives 1 per axis.
            inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);
        }
        body_->setMassProps(mass_, inertia);
    }
    // Has to follow setMassProps, because the world tensor is derived from the inertia set there.
    body_->updateInertiaTensor();
    body_->setDamping(DampingFor(drag_), DampingFor(angularDrag_));
    const bool fx = constraints_ & kFreezePositionX, fy = constraints_ & kFreezePositionY,
               fz = constraints_ & kFreezePositionZ;
    // A factor of 0 blocks a world axis: kFreezePositionY alone gives (1, 0, 1).
    body_->setLinearFactor(Axes(fx, fy, fz));
    body_->setAngularFactor(Axes(constraints_ & kFreezeRotationX, constraints_ & kFreezeRotationY,
                                 constraints_ & kFreezeRotationZ));
    if (useGravity_ && system_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores gravity multiplied by the body's mass, so this must come after
        // setMassProps.
        body_->setGravity(system_->bullet().gravity());
    } else {
        // With this flag set, the world does not put its own gravity back on the body.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace lintas
