// The teleport anchors of a terrain scene and the jump to the nearest one, shared by the trip
// controller and the stand-alone Teleport component: every transform below the object tagged
// "Teleport" (the root left out), the nearest by squared distance (ties keep the earlier one,
// anchors destroyed since are skipped), and the move itself, which leaves the vehicle at rest
// facing the anchor's heading. Depends on core and physics' Rigidbody.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace lintas {

// Appends the anchors below `root` in hierarchy order.
void CollectTeleportAnchors(const Transform& root, std::vector<Ref<Transform>>& anchors);

// The nearest live anchor to `from`, stored in `closest`; with no live anchor `closest` keeps
// an earlier result only while that anchor still exists. Returns `closest`.
Transform* FindClosestAnchor(const std::vector<Ref<Transform>>& anchors, Vector3 from,
                             Ref<Transform>& closest);

// Puts `target` on the anchor with its physics body (if any) at rest.
void MoveToAnchor(Transform& target, const Transform& anchor);

}  // namespace lintas
