// Base of the physics shapes: the collider's centre, material and attached rigid body, and
// the Bullet state the physics system keeps for it (a static object or a trigger volume of
// its own, or a part of its rigid body's compound shape). Depends on core/collider.h and
// physics_world.h.
#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "platform/core/collider.h"
#include "platform/core/handle.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shapes.h"

namespace lintas {

class Rigidbody;
class PhysicsSystem;

// What a Bullet object's tag points at: the component that can name the collider behind a
// hit or contact (a compound body names the child).
class PhysicsOwner {
public:
    virtual ~PhysicsOwner() = default;
    virtual Collider* ColliderForChild(int childIndex) = 0;
};

class PhysicsCollider : public Collider, public PhysicsOwner {
public:
    ~PhysicsCollider() override;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    // The material's surface, Hard when no material is set.
    SurfaceType surfaceType() const;
    // The rigid body this collider moves with; null for static geometry.
    Rigidbody* attachedRigidbody() const;
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    Collider* ColliderForChild(int) override { return this; }

    // The shape in the object's frame at the given world scale; null on bad data.
    virtual BuiltShape BuildShape(Vector3 scale) const = 0;

protected:
    PhysicsCollider() = default;
    void OnShapeChanged() override;

private:
    // The box of the shape as Bullet holds it; false when it is in no world.
    bool PlacedBounds(btVector3& lo, btVector3& hi) const;

    friend class PhysicsSystem;
    friend class Rigidbody;

    Vector3 center_;
    std::shared_ptr<PhysicMaterial> material_;

    // Kept by the physics system.
    PhysicsSystem* system_ = nullptr;
    Ref<Rigidbody> body_;
    BuiltShape shape_;
    std::unique_ptr<btCollisionObject> object_;  // static object or trigger ghost
    PhysicsTag tag_;
    std::uint64_t seenChange_ = ~0ull;
    std::vector<Ref<Collider>> touching_;  // triggers: what is inside this step
};

}  // namespace lintas
