// The Bullet world: collision objects with layers, one fixed step at a time, ray, line and
// sphere casts with layer masks, and the true overlaps of trigger volumes.
// Plain class over Bullet types; the components in this folder sit on top of it.
// Depends on Bullet and layers.h.
#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/layers.h"

class btPairCachingGhostObject;
class btGhostPairCallback;

namespace lintas {

// What a collision object in the world stands for. The owner fills it and keeps it alive while
// the object is in the world; it is reached through the object's user pointer.
struct PhysicsTag {
    void* owner = nullptr;  // the component behind the object
    int layer = 0;
    bool isTrigger = false;
    bool attachedToBody = false;  // part of a rigid body (kinematic or not)
};

struct WorldHit {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;  // child of a compound shape, -1 when the shape is not compound
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    float distance = 0.f;
};

// One collision object that really touches a trigger volume.
struct TriggerContact {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;
};

struct CastFilter {
    LayerMask mask = PhysicsLayers::kDefaultCast;
    const btCollisionObject* ignore = nullptr;
    bool hitTriggers = false;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] btDiscreteDynamicsWorld& dynamics() { return *world_; }
    [[nodiscard]] CollisionMatrix& matrix() { return matrix_; }
    void SetGravity(const btVector3& g) { world_->setGravity(g); }
    [[nodiscard]] btVector3 gravity() const { return world_->getGravity(); }

    // The tag must outlive the object's stay in the world.
    void AddBody(btRigidBody* body, PhysicsTag* tag);
    void AddStatic(btCollisionObject* object, PhysicsTag* tag);
    void AddTrigger(btPairCachingGhostObject* ghost, PhysicsTag* tag);
    void Remove(btCollisionObject* object);
    // Re-reads the tag's layer and the matrix for one object.
    void RefreshFilter(btCollisionObject* object);
    // After a static object or trigger was moved by hand.
    void UpdateBounds(btCollisionObject* object) { world_->updateSingleAabb(object); }

    void Step(float dt);

    bool Raycast(const btVector3& from, const btVector3& to, const CastFilter& filter,
                 WorldHit& hit) const;
    // Many short rays in one small region (a vehicle's wheels): gather the objects there once,
    // then test each ray against those alone.
    void CollectInBox(const btVector3& lo, const btVector3& hi, const CastFilter& filter,
                      std::vector<btCollisionObject*>& out) const;
    bool RaycastAmong(const std::vector<btCollisionObject*>& candidates, const btVector3& from,
                      const btVector3& to, const CastFilter& filter, WorldHit& hit) const;
    bool SphereCast(const btVector3& from, const btVector3& to, float radius,
                    const CastFilter& filter, WorldHit& hit) const;

    // Objects that truly touch the trigger (not only its bounding box) and may report to it:
    // triggers report against objects that belong to a rigid body, or when they do themselves.
    void TriggerContacts(btPairCachingGhostObject* ghost, std::vector<TriggerContact>& out);

    static PhysicsTag* TagOf(const btCollisionObject* object);

private:
    int GroupOf(const PhysicsTag* tag) const;
    int MaskOf(const PhysicsTag* tag) const;

    CollisionMatrix matrix_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
};

}  // namespace lintas
