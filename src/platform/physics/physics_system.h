// The physics system: joins the world's loop at each fixed step to bring Bullet up to date
// with the scene (new, changed, moved and removed colliders and bodies), run the wheels,
// simulate one step, write bodies back to their transforms, collect contacts and deliver
// trigger enter / stay / exit to the components of both objects.
//
// One per World, made by the app (or a test) after the world and gone before it:
//     World world;  PhysicsSystem physics(world);
// Components already in the world when it is made join it then.
// Depends on core/world.h and the physics components.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace lintas {

class PhysicsCollider;
class Rigidbody;
class WheelCollider;

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of that world, null when it has none.
    static PhysicsSystem* Of(const World& world);

    PhysicsWorld& bullet() { return bullet_; }

    void FixedStep() override;
    // Brings Bullet up to date with the scene now.
    void SyncScene();
    // What casts call: colliders added or removed are seen at once; moved ones once a
    // frame (each physics step syncs too), so many casts a frame stay cheap.
    void SyncForQuery();

    // World gravity, for every body that uses it.
    void SetGravity(Vector3 g);
    // Changes the collision matrix and re-filters everything already in the world.
    void SetLayerCollision(int a, int b, bool collides);

    // How far the frame is between the last step and the next, 0..1.
    float interpolationAlpha() const;
    // World matrix to draw `t` with this frame: moved with its rigid body's interpolated
    // pose when it is part of one, else its own matrix.
    Matrix4x4 RenderMatrix(const Transform& t) const;

    // Membership, kept by the components.
    void Add(PhysicsCollider& c);
    void Remove(PhysicsCollider& c);
    void MarkDirty(PhysicsCollider& c);
    // Drops a collider that is being destroyed, telling no one.
    void Forget(PhysicsCollider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void MarkDirty(Rigidbody& rb);
    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);

private:
    void AdoptExisting();
    void ApplyStructure();
    void Place(PhysicsCollider& c);
    void Unplace(PhysicsCollider& c);
    // Takes the collider's own object out of the Bullet world.
    void RemoveObject(PhysicsCollider& c);
    void RebuildBody(Rigidbody& rb);
    void DropBody(Rigidbody& rb);
    void PushTransforms();
    void PushBody(Rigidbody& rb);
    void PushCollider(PhysicsCollider& c);
    void StepWheels(float dt);
    void PullBodies();
    void CollectContacts();
    void UpdateTriggers();
    void ExitAll(PhysicsCollider& c);

    World& world_;
    PhysicsWorld bullet_;
    std::vector<PhysicsCollider*> colliders_;
    // Those of the colliders that stand in the world as trigger volumes of their own: only
    // they hold what is inside them, so a collider leaving looks only here.
    std::vector<PhysicsCollider*> triggers_;
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    std::vector<PhysicsCollider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    int syncedFrame_ = -1;
};

}  // namespace lintas
