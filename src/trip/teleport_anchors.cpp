// Teleport anchors (see teleport_anchors.h).
#include "trip/teleport_anchors.h"

#include <limits>

#include "platform/physics/rigidbody.h"

namespace lintas {

// Appends without clearing, so a caller that reuses its list must empty it first, as
// Teleport::FindAnchors does.
void CollectTeleportAnchors(const Transform& root, std::vector<Ref<Transform>>& anchors) {
    for (Transform* t : root.GetComponentsInChildren<Transform>(true))
        if (t != &root) anchors.emplace_back(t);
}

Transform* FindClosestAnchor(const std::vector<Ref<Transform>>& anchors, Vector3 from,
                             Ref<Transform>& closest) {
    // Starting from infinity lets the first live anchor win at whatever distance it lies.
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<Transform>& anchor : anchors) {
        const Transform* t = anchor.get();
        if (!t) continue;
        // Squared distances sort the same way as real ones and spare the square root: 3 m and 4 m
        // compare as 9 and 16.
        const float distance = (t->position() - from).sqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = anchor;
        }
    }
    return closest.get();
}

void MoveToAnchor(Transform& target, const Transform& anchor) {
    target.SetPosition(anchor.position());
    target.SetRotation(anchor.rotation());
    // Setting the position does not take away the body's motion; the old speed would carry the
    // vehicle off the anchor.
    if (auto* body = target.gameObject().GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}

}  // namespace lintas
