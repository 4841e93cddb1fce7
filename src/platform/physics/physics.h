// Scene queries of the current world: ray, line and sphere casts against a layer mask, and
// the layer collision matrix. Layer 2 ("Ignore Raycast") is never hit; trigger volumes only
// when asked. Depends on physics_system.h.
#pragma once

#include "platform/core/collider.h"
#include "platform/core/math.h"
#include "platform/physics/layers.h"

namespace lintas {

class GameObject;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any

    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

// A cast in full: a ray when radius is 0, else a swept sphere.
struct CastQuery {
    Vector3 origin;
    Vector3 direction{0.f, 0.f, 1.f};
    float maxDistance = Mathf::Infinity;
    float radius = 0.f;
    LayerMask layerMask = PhysicsLayers::kDefaultCast;
    const Rigidbody* ignore = nullptr;  // this body's colliders are not hit
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
};

class Physics {
public:
    static bool Cast(const CastQuery& query, RaycastHit& hit);

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = PhysicsLayers::kDefaultCast,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = PhysicsLayers::kDefaultCast);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit,
                         LayerMask layerMask = PhysicsLayers::kDefaultCast,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Linecast(Vector3 start, Vector3 end,
                         LayerMask layerMask = PhysicsLayers::kDefaultCast);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           LayerMask layerMask = PhysicsLayers::kDefaultCast,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace lintas
