// Careful speed: how fast a careful driver would go here. Curves are taken at a sideways
// acceleration the vehicle keeps well inside its grip and its roll-over margin; every curve
// and slow point ahead is reached braking gently; long descents and junctions are taken
// slower. Plain functions over the autopilot's driving line. Depends on core, physics
// (VehicleController) and RoadPath.
#pragma once

#include <vector>

#include "app/road_path.h"
#include "platform/core/object.h"

namespace lintas {

class VehicleController;

// m/s² sideways the vehicle of `controller`, `halfTrack` metres from its centre line out to
// its widest wheel, is driven up to: a fraction of its tyres' grip and of its static
// stability (half its track over the height of its centre of mass).
[[nodiscard]] float CarefulLateralLimit(const VehicleController* controller, float halfTrack);

// The speed at arc length `s` from which every curve within `horizon` metres ahead can be
// met at `lateral` m/s² while braking at `braking` m/s².
[[nodiscard]] float CurveSpeed(const RoadPath& path, float s, float lateral, float braking,
                               float horizon);

// The speed from which a point `distance` metres ahead is reached at `slow` m/s, braking at
// `braking` m/s² (and `slow` at or past the point).
[[nodiscard]] float ApproachSpeed(float distance, float slow, float braking);

// Cruise speed on a grade (rise over run, negative downhill): descents steeper than a few
// per cent are taken slower, the steeper the slower.
[[nodiscard]] float GradeSpeed(float grade, float cruise);

// Metres from arc length `s` on to the nearest of `arcs` (arc lengths) at or ahead of it;
// negative when none is.
[[nodiscard]] float DistanceToNext(const std::vector<float>& arcs, float s);

}  // namespace lintas
