// The material library every generated mesh names: shader, colour, texture and the lamp
// emission properties. Written once as materials.json in the content folder.
// Depends on vehicle_catalog.h and nlohmann-json.
#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/vehicle_catalog.h"

namespace lintas::content {

// {"Asphalt": {"shader": "Standard", "color": [r,g,b,a], "texture": "textures/asphalt.png",
//  "tiling": [u,v], ...}, ...}
nlohmann::json BuildMaterialLibrary(const std::vector<VehicleSpec>& vehicles);

}  // namespace lintas::content
