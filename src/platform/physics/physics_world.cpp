// Bullet world set-up, layer filtering, stepping, casts and trigger overlaps.
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace lintas {
namespace {

// Shared by rays, sweeps and box collection, so the three agree on what can be hit. An object
// without a tag is passed over. The ignore-raycast layer is refused even when the mask contains
// its bit, and a trigger needs both hitTriggers and a layer in the mask.
bool PassesFilter(const btCollisionObject* object, const CastFilter& filter) {
    if (object == filter.ignore) return false;
    const PhysicsTag* tag = PhysicsWorld::TagOf(object);
    if (!tag) return false;
    if (tag->isTrigger && !filter.hitTriggers) return false;
    return (filter.mask & PhysicsLayers::Bit(tag->layer)) != 0 &&
           tag->layer != PhysicsLayers::kIgnoreRaycast;
}

// Compound children report their index in the triangle slot with part -1.
int ChildIndexOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    if (!object->getCollisionShape()->isCompound() || !info) return -1;
    // With any other part value the index names a triangle, not a child, so it must not be passed
    // on as one.
    return info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Where a ray enters a box, by slabs in the box's frame. Bullet's iterative ray-versus-convex
// casts drift and even miss on large boxes (floors, decks), which wheels cannot afford.
bool RayEntersBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                  const btVector3& to, float& fraction, btVector3& normal) {
    // Working in the box's frame makes each pair of faces an axis-aligned slab. The pose only
    // rotates and moves, so a fraction along the local segment is the same fraction along the
    // world one.
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * from;
    const btVector3 d = inv * to - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    // The segment itself is the range 0..1. A box behind the start pulls leave below 0 and one
    // past the end pushes enter above 1, so both fail the enter > leave test.
    float enter = 0.f, leave = 1.f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab would divide by zero. It either runs outside the slab and
        // misses, or inside it and leaves the range unchanged.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i];
        float t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The last slab entered decides the hit face. Example: half size 1, ray from y = 5 to y =
        // -5. Here d is -10, so t0 = 0.6 and t1 = 0.4 are swapped; enter becomes 0.4 on the y
        // axis, which is the point y = 1.
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: not a hit, as for every other shape
    btVector3 n(0, 0, 0);
    // The normal faces against the ray: travelling down in y (d negative) gives +1, the top face.
    n[axis] = d[axis] > 0.f ? -1.f : 1.f;
    fraction = enter;
    normal = pose.getBasis() * n;
    return true;
}

// Closest-hit ray query where boxes are solved in needsCollision and other shapes arrive through
// addSingleResult. Both paths write the same closest fraction, so whichever hit is nearer wins
// whatever the visiting order. The filter is held by reference and must outlive the callback.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const CastFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {
        // Selects Bullet's GJK convex cast for the convex shapes left to it, in place of its
        // default simplex-based cast.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Replaces Bullet's own group and mask test, so a cast obeys its CastFilter and not the
    // collision matrix. For a box the return value is false even on a hit: the result has already
    // been stored here, and returning true would run Bullet's cast on it as well.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!PassesFilter(object, filter)) return false;
        if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Boxes are answered here, exactly; Bullet is told to skip them.
        float fraction;
        btVector3 normal;
        const auto& box = *static_cast<const btBoxShape*>(object->getCollisionShape());
        if (RayEntersBox(box, object->getWorldTransform(), m_rayFromWorld, m_rayToWorld, fraction,
                         normal) &&
            fraction < m_closestHitFraction) {
            auto& self = const_cast<RayCallback&>(*this);  // the query owns this callback
            // Lowering the fraction also makes Bullet discard anything farther along the ray that
            // it tests later.
            self.m_closestHitFraction = fraction;
            self.m_collisionObject = object;
            self.m_hitNormalWorld = normal;
            self.m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
            self.childIndex = -1;
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        // Bullet reports a result only when it beats the closest so far, so the index kept here
        // belongs to the same hit that the base class stores.
        childIndex = ChildIndexOf(result.m_collisionObject, result.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
    const CastFilter& filter;
    int childIndex = -1;
};

// Closest-hit sweep with the same filter and child rules as the ray, but boxes go through Bullet's
// convex cast here like every other shape.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const CastFilter& f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override {
        childIndex = ChildIndexOf(result.m_hitCollisionObject, result.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }
    const CastFilter& filter;
    int childIndex = -1;
};

// Collects which children of the other object touch the trigger.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    explicit TouchCallback(const btCollisionObject* o) : other(o) {}
    // Called once per contact point, so a box resting on one child can report that child several
    // times; the list keeps it once. The return value of 0 carries no information.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        if (point.getDistance() > 0.f) return 0;  // near, not touching
        // Bullet may hand over the pair in either order, so the side belonging to the other object
        // is looked up before its index is read.
        const bool otherIsA = a->getCollisionObject() == other;
        const btCollisionObjectWrapper* wrap = otherIsA ? a : b;
        int child = otherIsA ? indexA : indexB;
        // The test is on the object's whole shape, because the wrapper's own shape may already be
        // a single child. For a shape that is not compound the index has no child meaning and
        // becomes -1.
        if (!wrap->getCollisionObject()->getCollisionShape()->isCompound()) child = -1;
        for (int seen : children)
            if (seen == child) return 0;
        children.push_back(child);
        return 0;
    }
    const btCollisionObject* other;
    std::vector<int> children;
};

// Trigger volumes never push anything: skip their narrow phase during the step and find their
// real overlaps on demand instead.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Only the narrow phase is skipped. The pair stays in the cache, so the ghost still lists the
    // object as overlapping and TriggerContacts can examine it.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Two pieces of scenery can never push each other, yet a box standing in a heightfield would
// cost a concave narrow phase every step: such pairs never enter the pair cache. Kinematic
// bodies and triggers (ghosts, static by Bullet's default flags) are not scenery: contacts and
// trigger overlaps with them are still found.
struct LayerAndStaticFilter final : btOverlapFilterCallback {
    // Both sides must accept: each proxy's group has to be in the other's mask, so a one-sided
    // permission makes no pair. The answer is used when a pair is about to be made; pairs already
    // in the cache are not asked again, which is why RefreshFilter re-adds objects.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const bool layersMeet = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) &&
                                (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask);
        if (!layersMeet) return false;
        return !(IsScenery(proxy0) && IsScenery(proxy1));
    }
    static bool IsScenery(const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object || object->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
            return false;
        const int flags = object->getCollisionFlags();
        return (flags & btCollisionObject::CF_STATIC_OBJECT) &&
               !(flags & btCollisionObject::CF_KINEMATIC_OBJECT);
    }
};

}  // namespace

// The Bullet world keeps raw pointers to the dispatcher, broadphase, solver and configuration, and
// the pair cache keeps raw pointers to the two callbacks. All of them must stay alive as long as
// the world uses them.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      ghostCallback_(std::make_unique<btGhostPairCallback>()),
      pairFilter_(std::make_unique<LayerAndStaticFilter>()) {
    dispatcher_->setNearCallback(NearCallback);
    // Without this callback ghosts are not told about their pairs; their overlap lists would stay
    // empty and TriggerContacts would find nothing.
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static geometry is moved rarely and by hand (UpdateBounds); do not refresh it every step.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects belong to their components; detach whatever is left so Bullet frees nothing twice.
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    // Walks backwards because a removal shrinks the array and moves its last element into the gap;
    // going forwards would skip objects.
    for (int i = objects.size() - 1; i >= 0; --i) world_->removeCollisionObject(objects[i]);
}

// The user pointer is cast unchecked, so an object put in this world must carry a PhysicsTag there
// or null.
PhysicsTag* PhysicsWorld::TagOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsTag*>(object->getUserPointer()) : nullptr;
}

// The cast keeps the bit pattern, which is all Bullet tests; the highest bit turning the int
// negative does no harm.
int PhysicsWorld::GroupOf(const PhysicsTag* tag) const {
    return static_cast<int>(PhysicsLayers::Bit(tag->layer));
}

int PhysicsWorld::MaskOf(const PhysicsTag* tag) const {
    return static_cast<int>(matrix_.Row(tag->layer));
}

// The tag is stored as a bare pointer and read by later casts and refreshes, so it must outlive
// the body's stay in the world.
void PhysicsWorld::AddBody(btRigidBody* body, PhysicsTag* tag) {
    body->setUserPointer(tag);
    world_->addRigidBody(body, GroupOf(tag), MaskOf(tag));
}

// The flag goes on before the object is added, since the pair filter reads it while pairs are
// being made. The transform should be set by then too: the bounds are computed here and the step
// does not refresh them for resting scenery.
void PhysicsWorld::AddStatic(btCollisionObject* object, PhysicsTag* tag) {
    object->setUserPointer(tag);
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    world_->addCollisionObject(object, GroupOf(tag), MaskOf(tag));
    world_->updateSingleAabb(object);
}

void PhysicsWorld::AddTrigger(btPairCachingGhostObject* ghost, PhysicsTag* tag) {
    ghost->setUserPointer(tag);
    ghost->setCollisionFlags(ghost->getCollisionFlags() |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // With forced bounds updates off, a step refreshes the bounds of active objects only. Keeping
    // the ghost active lets its bounds follow its transform.
    ghost->setActivationState(DISABLE_DEACTIVATION);
    world_->addCollisionObject(ghost, GroupOf(tag), MaskOf(tag));
}

void PhysicsWorld::Remove(btCollisionObject* object) {
    // A rigid body is also on the list of bodies to simulate and leaves through its own call.
    // Statics and ghosts fail the upcast. The object itself is not freed.
    if (auto* body = btRigidBody::upcast(object)) {
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(object);
    }
}

// Bullet copies group and mask into the proxy when an object is added, so a changed matrix row or
// tag layer has no effect until this runs. An object without a proxy is not in the world and is
// skipped; it gets current values when added. The tag survives the removal because the user
// pointer is untouched.
void PhysicsWorld::RefreshFilter(btCollisionObject* object) {
    PhysicsTag* tag = TagOf(object);
    if (!tag || !object->getBroadphaseHandle()) return;
    // Pairs made under the old filter only go with the proxy: add the object afresh.
    Remove(object);
    if (auto* body = btRigidBody::upcast(object)) {
        world_->addRigidBody(body, GroupOf(tag), MaskOf(tag));
    } else {
        world_->addCollisionObject(object, GroupOf(tag), MaskOf(tag));
        world_->updateSingleAabb(object);
    }
}

// Zero substeps makes Bullet advance by dt itself instead of cutting it into its default 1/60 s
// slices: a dt of 0.02 is one step of 0.02.
void PhysicsWorld::Step(float dt) {
    // One step of exactly dt: the caller runs the fixed-step accumulator.
    world_->stepSimulation(dt, 0);
}

bool PhysicsWorld::Raycast(const btVector3& from, const btVector3& to, const CastFilter& filter,
                           WorldHit& hit) const {
    // A segment shorter than about 1e-6 has no usable direction and counts as a miss. On any miss
    // the hit is left unwritten.
    if ((to - from).length2() < 1e-12f) return false;
    RayCallback cb(from, to, filter);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.object = cb.m_collisionObject;
    hit.childIndex = cb.childIndex;
    hit.point = cb.m_hitPointWorld;
    hit.normal = cb.m_hitNormalWorld.normalized();
    // The fraction runs along the whole segment: 0.4 of a ray 10 long is a distance of 4.
    hit.distance = (to - from).length() * cb.m_closestHitFraction;
    return true;
}

// Gathers candidates for RaycastAmong, so several short rays in one region can share a single
// broadphase query. The test is on the broadphase's stored bounds, so the list can hold objects no
// ray will touch, and one moved since its bounds were refreshed may be absent.
void PhysicsWorld::CollectInBox(const btVector3& lo, const btVector3& hi, const CastFilter& filter,
                                std::vector<btCollisionObject*>& out) const {
    struct Gather : btBroadphaseAabbCallback {
        Gather(const CastFilter& f, std::vector<btCollisionObject*>& o) : filter(f), out(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (PassesFilter(object, filter)) out.push_back(object);
            // True keeps the search going after a match.
            return true;
        }
        const CastFilter& filter;
        std::vector<btCollisionObject*>& out;
    };
    out.clear();
    Gather gather(filter, out);
    broadphase_->aabbTest(lo, hi, gather);
}

// Gives the closest hit as Raycast does, but looks only at the listed objects. Each must still be
// in the world, because the filter is reached through its broadphase proxy. The filter is applied
// again here, so it may be stricter than the one used for collecting.
bool PhysicsWorld::RaycastAmong(const std::vector<btCollisionObject*>& candidates,
                                const btVector3& from, const btVector3& to,
                                const CastFilter& filter, WorldHit& hit) const {
    if ((to - from).length2() < 1e-12f) return false;
    RayCallback cb(from, to, filter);
    // A single-object ray test takes transforms but uses only their origins, so the rotation is
    // left as identity.
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    for (btCollisionObject* object : candidates) {
        // The callback answers boxes itself and lets Bullet do the rest.
        if (!cb.needsCollision(object->getBroadphaseHandle())) continue;
        btVector3 lo, hi;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
        // btRayAabb reads this as the farthest fraction of interest and overwrites it with the
        // entry point, hence the copy. With a hit already at 0.4, an object whose bounds are
        // entered at 0.6 is skipped without testing its shape.
        btScalar fraction = cb.m_closestHitFraction;
        btVector3 normal;
        if (!btRayAabb(from, to, lo, hi, fraction, normal)) continue;
        btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(),
                                        object->getWorldTransform(), cb);
    }
    if (!cb.hasHit()) return false;
    hit.object = cb.m_collisionObject;
    hit.childIndex = cb.childIndex;
    hit.point = cb.m_hitPointWorld;
    hit.normal = cb.m_hitNormalWorld.normalized();
    hit.distance = (to - from).length() * cb.m_closestHitFraction;
    return true;
}

// Sweeps a sphere and reports the first contact. A zero or negative radius is a miss, like a
// segment of no length.
bool PhysicsWorld::SphereCast(const btVector3& from, const btVector3& to, float radius,
                              const CastFilter& filter, WorldHit& hit) const {
    if ((to - from).length2() < 1e-12f || radius <= 0.f) return false;
    btSphereShape sphere(radius);
    SweepCallback cb(from, to, filter);
    btTransform start(btQuaternion::getIdentity(), from);
    btTransform end(btQuaternion::getIdentity(), to);
    world_->convexSweepTest(&sphere, start, end, cb);
    if (!cb.hasHit()) return false;
    hit.object = cb.m_hitCollisionObject;
    hit.childIndex = cb.childIndex;
    hit.point = cb.m_hitPointWorld;
    hit.normal = cb.m_hitNormalWorld.normalized();
    // This is how far the sphere's centre travelled, not the distance to the contact point.
    // Example: radius 0.5 swept from y = 10 to y = -10 over a floor at 0 stops near fraction
    // 0.475, giving 9.5 while the point lies at y = 0.
    hit.distance = (to - from).length() * cb.m_closestHitFraction;
    return true;
}

// Turns the ghost's overlap list, which is based on bounds, into real touches. It reports state
// and not change: the caller must compare successive results to tell entering from leaving.
void PhysicsWorld::TriggerContacts(btPairCachingGhostObject* ghost,
                                   std::vector<TriggerContact>& out) {
    out.clear();
    const PhysicsTag* self = TagOf(ghost);
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
        btCollisionObject* other = ghost->getOverlappingObject(i);
        const PhysicsTag* tag = TagOf(other);
        // At least one side has to be attached to a body, so a trigger and a collider that both
        // lack one report nothing.
        if (!tag || !(tag->attachedToBody || (self && self->attachedToBody))) continue;
        TouchCallback cb(other);
        // Runs the narrow phase directly for this pair, without passing through NearCallback,
        // which would have dropped it.
        world_->contactPairTest(ghost, other, cb);
        // One entry per touching child: a compound touched at children 0 and 2 yields two entries,
        // a plain shape one entry with -1, and an object whose bounds alone overlap yields none.
        for (int child : cb.children) out.push_back({other, child});
    }
}

}  // namespace lintas
