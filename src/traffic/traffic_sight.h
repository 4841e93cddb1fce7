// What the player sees: whether a point lies in the main camera's view, and whether it is
// also in plain sight (no ground or building between). Spawns and quiet returns to the pools
// happen only out of sight. Depends on render (Camera) and physics (Linecast).
#pragma once

#include "platform/core/math.h"

namespace lintas {

[[nodiscard]] bool InCameraView(Vector3 point);
// Nothing stands between the main camera and a point on the road: a long ray, so costly.
[[nodiscard]] bool InLineOfSight(Vector3 point);

}  // namespace lintas
