// Casts and layer settings of the current world's physics system.
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace lintas {
namespace {

// Casts reach this far at most; "infinite" rays end here.
constexpr float kMaxCastDistance = 100000.f;

// Looked up anew on each call, so the functions below follow the current world. Without a system,
// casts miss, setters do nothing and gravity() returns a default.
PhysicsSystem* CurrentSystem() {
    World* world = World::CurrentOrNull();
    return world ? PhysicsSystem::Of(*world) : nullptr;
}

// Maps a Bullet hit back to the collider that made it; the child index picks one among several on
// the same owner. The cast is unchecked, so a tag's owner must be a PhysicsOwner.
Collider* ColliderBehind(const WorldHit& h) {
    PhysicsTag* tag = PhysicsWorld::TagOf(h.object);
    return tag && tag->owner
               ? static_cast<PhysicsOwner*>(tag->owner)->ColliderForChild(h.childIndex)
               : nullptr;
}

}  // namespace

// The shared path of every ray, line and sphere cast here. It writes to hit only when something
// was struck, so a miss leaves the caller's value as it was.
bool Physics::Cast(const CastQuery& q, RaycastHit& hit) {
    PhysicsSystem* system = CurrentSystem();
    if (!system) return false;
    // With unit length, maxDistance is a true distance: direction (0, 0, 5) with a maximum of 10
    // ends 10 units away, not 50.
    const Vector3 dir = q.direction.normalized();
    if (dir.sqrMagnitude() == 0.f || q.maxDistance <= 0.f) return false;
    // Placed after the early returns, so a refused cast skips this work.
    system->SyncForQuery();
    // An infinite distance must be cut before the multiplication below, where infinity times a
    // zero component would give NaN.
    const float length = std::min(q.maxDistance, kMaxCastDistance);
    const btVector3 from = ToBullet(q.origin);
    const btVector3 to = ToBullet(q.origin + dir * length);
    CastFilter filter;
    filter.mask = q.layerMask;
    filter.hitTriggers = q.triggers == QueryTriggerInteraction::Collide;
    filter.ignore = q.ignore ? q.ignore->body() : nullptr;
    WorldHit h;
    const bool got = q.radius > 0.f ? system->bullet().SphereCast(from, to, q.radius, filter, h)
                                    : system->bullet().Raycast(from, to, filter, h);
    if (!got) return false;
    hit.point = FromBullet(h.point);
    hit.normal = FromBullet(h.normal);
    hit.distance = h.distance;
    // May be null when the object has no tagged owner; the cast still counts as a hit.
    hit.collider = ColliderBehind(h);
    // The cast gives null for a null collider or one of another kind, and the hit then carries no
    // rigidbody.
    auto* pc = dynamic_cast<PhysicsCollider*>(hit.collider);
    hit.rigidbody = pc ? pc->attachedRigidbody() : nullptr;
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    CastQuery q;
    q.origin = origin;
    q.direction = direction;
    q.maxDistance = maxDistance;
    q.layerMask = layerMask;
    q.triggers = triggers;
    return Cast(q, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    // For callers who need just yes or no; the hit details are dropped.
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    // The unnormalised difference will do, as Cast normalises it and its length becomes the reach.
    // Equal start and end give length 0 and so no hit.
    return Raycast(start, d, hit, d.magnitude(), layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

// A radius of zero or less makes Cast fall back to a plain ray.
bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    CastQuery q;
    q.origin = origin;
    q.direction = direction;
    q.maxDistance = maxDistance;
    q.radius = radius;
    q.layerMask = layerMask;
    q.triggers = triggers;
    return Cast(q, hit);
}

Vector3 Physics::gravity() {
    PhysicsSystem* system = CurrentSystem();
    return system ? FromBullet(system->bullet().gravity()) : Vector3(0.f, -9.81f, 0.f);
}

void Physics::SetGravity(Vector3 g) {
    if (PhysicsSystem* system = CurrentSystem()) system->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The flag is inverted, because the matrix stores which pairs collide, not which are ignored.
    if (PhysicsSystem* system = CurrentSystem()) system->SetLayerCollision(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* system = CurrentSystem();
    // Without a system the answer is false, the same as for a pair that collides.
    return system && !system->bullet().matrix().Collides(a, b);
}

}  // namespace lintas
