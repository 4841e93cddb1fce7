// How the autopilot lives with traffic: the speed at which the player's vehicle can still
// stop behind a vehicle on the stretch of its driving line ahead and before a red light or
// closed barriers, and the controls that hold it to that speed. The band it looks along
// bends with the line, so through a turn it sees what stands where it is going, not what
// stands straight ahead of its bonnet. Depends on traffic (TrafficSense, TrafficStop) and
// road_path.h.
#pragma once

#include <vector>

#include "app/autopilot.h"
#include "app/road_path.h"
#include "traffic/traffic_sense.h"

namespace lintas {

// The nearest of `vehicles` (other than `self`) whose body lies on the band that a vehicle
// of half extents `size`, at arc length `s` of `path`, sweeps over the next `range` metres
// of the line, whichever way it faces: the band keeps to the line's own lane through the
// bends, so an oncoming vehicle in its lane stays out of it and one in it is in the way.
[[nodiscard]] GapAhead NearestVehicleOnLine(const void* self, const std::vector<SeenVehicle>& vehicles,
                                     const RoadPath& path, float s, HalfExtents size, float range);

// The fastest the vehicle at `player`, of half extents `size`, at arc length `s` of its
// driving line `path`, may go now, m/s; very large when nothing is ahead.
[[nodiscard]] float TrafficAllowedSpeed(const GameObject& player, const RoadPath& path, float s,
                                        HalfExtents size, float speed);

// Allowed slower than this, m/s, the vehicle waits for the traffic.
inline constexpr float kTrafficWaitBelow = 0.5f;

// Brakes `command` down to `allowed` when the vehicle goes faster, and holds it standing
// with the hand brake when it must wait.
void YieldToTraffic(float allowed, float speed, DriveCommand& command);

}  // namespace lintas
