// What a player vehicle carries for the stops: the mount a boarding passenger group rides on,
// the ten seat paths (an object tagged "Waypoint" with a WaypointManager: from beside the left
// door, in through it, paying at the step, to seat 1..10, where the passenger sits) and the
// cargo mount on the roof with an empty placeholder load. Fills the sensors' mount fields.
// Depends on vehicle_model.h.
#pragma once

#include "content/vehicle_model.h"

namespace lintas::content {

void AddCabin(const VehicleSpec& vehicle, VehicleModel& model);

}  // namespace lintas::content
