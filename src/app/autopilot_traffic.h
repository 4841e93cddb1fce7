// How the autopilot lives with traffic: the speed at which the player's vehicle can still
// stop behind the vehicle ahead in its lane and before a red light or closed barriers, and
// the controls that hold it to that speed. Depends on traffic (TrafficSense, TrafficStop).
#pragma once

#include "app/autopilot.h"
#include "traffic/traffic_sense.h"

namespace lintas {

// The fastest the vehicle at `player`, of half extents `size`, may go now, m/s; very large
// when nothing is ahead.
[[nodiscard]] float TrafficAllowedSpeed(const GameObject& player, HalfExtents size, float speed);

// Brakes `command` down to `allowed` when the vehicle goes faster, and holds it standing
// with the hand brake when it must wait.
void YieldToTraffic(float allowed, float speed, DriveCommand& command);

}  // namespace lintas
