// The material library every generated mesh names: shader, colour, texture and the lamp
// emission properties. Written once as materials.json in the content folder.
// Depends on vehicle_catalog.h and nlohmann-json.
#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/vehicle_catalog.h"

namespace lintas::content {

// Material name -> its file body {"shader", "textures": {"_MainTex": ...}, "colors": {...}},
// written as materials/<Name>.material.json.
nlohmann::json BuildMaterialLibrary(const std::vector<VehicleSpec>& vehicles);

}  // namespace lintas::content
