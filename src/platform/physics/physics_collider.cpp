// Collider base: registration with the world's physics system and shared accessors.
#include "platform/physics/physics_collider.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace lintas {

// Normally gone from the system since OnDisable; this covers destruction without it.
PhysicsCollider::~PhysicsCollider() {
    // Forget, unlike Remove, calls no trigger hooks, which would otherwise be handed a collider
    // that is already being destroyed.
    if (system_) system_->Forget(*this);
}

void PhysicsCollider::SetCenter(Vector3 c) {
    center_ = c;
    OnShapeChanged();
}

void PhysicsCollider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    // Friction and bounciness are copied into the Bullet object when it is built, so a new
    // material needs a rebuild to take effect.
    OnShapeChanged();
}

Rigidbody* PhysicsCollider::attachedRigidbody() const {
    return body_.get();
}

SurfaceType PhysicsCollider::surfaceType() const {
    return material_ ? material_->surfaceType : SurfaceType::Hard;
}

Bounds PhysicsCollider::bounds() const {
    btVector3 lo, hi;
    if (!PlacedBounds(lo, hi)) {
        // Not in a world yet: build the shape just to measure it.
        const Transform& t = transform();
        BuiltShape shape = BuildShape(t.lossyScale());
        // With no usable shape the result is a box of zero size at the object's position.
        if (!shape) return Bounds(t.position(), Vector3::zero());
        const btTransform pose =
            btTransform(ToBullet(t.rotation()), ToBullet(t.position())) * shape.offset;
        shape.shape->getAabb(pose, lo, hi);
    }
    Bounds b;
    b.SetMinMax(FromBullet(lo), FromBullet(hi));
    return b;
}

bool PhysicsCollider::PlacedBounds(btVector3& lo, btVector3& hi) const {
    if (object_) {
        // Uses the pose Bullet holds, so a transform moved since the last sync does not show in
        // the box yet.
        object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
        return true;
    }
    const Rigidbody* rb = body_.get();
    if (!rb || !rb->body_) return false;
    // Index i serves both lists because RebuildBody adds the compound's children in the order of
    // parts_.
    for (size_t i = 0; i < rb->parts_.size(); ++i) {
        if (rb->parts_[i].collider.get() != this) continue;
        const btTransform pose =
            rb->body_->getWorldTransform() * rb->compound_->getChildTransform(static_cast<int>(i));
        rb->parts_[i].shape.shape->getAabb(pose, lo, hi);
        return true;
    }
    return false;
}

void PhysicsCollider::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Of(world());
    if (!system) {
        Log::Warning("Collider on '" + name() + "' has no physics system in its world");
        // The collider stays unregistered; a system made later for this world picks it up in
        // AdoptExisting, if it is still enabled.
        return;
    }
    system->Add(*this);
}

void PhysicsCollider::OnDisable() {
    if (system_) system_->Remove(*this);
}

void PhysicsCollider::OnShapeChanged() {
    if (system_) system_->MarkDirty(*this);
}

}  // namespace lintas
