// The player's vehicle templates from the world generator's vehicle models: the models keep
// their bodies, wheels and fittings; the driving parts get the trip's components (vehicle
// input, streaming sensor, fittings record with the route flags) and the physics module's
// settings shapes.
// Depends on nlohmann-json.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lintas::playgen {

struct VehicleResult {
    nlohmann::json prefab;
    std::vector<std::string> notes;  // what was changed, for the build log
};

[[nodiscard]] VehicleResult BuildPlayerVehicle(const nlohmann::json& model);

}  // namespace lintas::playgen
