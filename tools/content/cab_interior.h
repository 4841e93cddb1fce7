// The inside of a player vehicle as the driver sees it from the seat: floor, roof, walls below
// and above the windows with pillars between them, the dashboard with its rev counter
// (cab_gauge's) and in-dash screen, and the passenger seats of a bus or minibus behind (the steering wheel is
// cab_steering_wheel's). All of it sits on the cab layer, which the mirror camera leaves out so it
// looks back through the vehicle. Depends on vehicle_model.h.
#pragma once

#include "content/vehicle_model.h"

namespace lintas::content {

inline constexpr int kCabLayer = 12;

void AddCabInterior(const VehicleSpec& vehicle, int index, VehicleModel& model);

// The materials the interior names.
nlohmann::json CabInteriorMaterials();

}  // namespace lintas::content
