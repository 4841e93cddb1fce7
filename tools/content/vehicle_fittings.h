// The fittings of a vehicle template: lamp glasses with their lights, the indicators' blinker,
// strobes with their patterns, wipers with their sound, and the doors at their hinges, each
// under "Fittings" and named in the VehicleManager record; the door and wiper controllers
// that work them sit on the vehicle itself. Depends on vehicle_model.h.
#pragma once

#include <nlohmann/json.hpp>

#include "content/vehicle_model.h"

namespace lintas::content {

// The strobe's emission sprite sheet: 4 x 2 frames of a light bar in four segments.
inline constexpr int kStrobeSheetColumns = 4;
inline constexpr int kStrobeSheetRows = 2;
inline constexpr const char* kStrobeSheet = "textures/strobo_sheet.png";
// The shader of the strobe-on glass, which tells the strobe it is switched on.
inline constexpr const char* kStrobeOnShader = "Emissive";

void AddFittings(const VehicleSpec& vehicle, int index, VehicleModel& model, nlohmann::json& manager);

}  // namespace lintas::content
