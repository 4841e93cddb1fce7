// Road recovery: puts a vehicle that lies on its side or is stuck back on its driving line,
// upright on the ground at the line's point nearest to it, facing along the line and at
// rest, and says so in the log. The autopilot and the player's recover button both use it.
// Depends on core, physics and the app's RoadPath.
#pragma once

#include <string_view>

#include "app/road_path.h"
#include "platform/core/object.h"

namespace lintas {

// False (nothing moved) when the line is empty or no ground lies below its point.
// `why` names the trouble in the log line ("on its side", "stuck", ...).
bool PutBackOnRoad(GameObject& vehicle, const RoadPath& path, std::string_view why);

}  // namespace lintas
