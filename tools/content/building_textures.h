// Pictures and materials of the towns' buildings: house walls in five plaster colours (a
// door, two barred windows, a plinth; one storey, 8 m of wall, to a picture), clay roof
// tiles, corrugated zinc, the mosques' walls with arched windows, their domes and brick.
// Depends on texture_synth.h and nlohmann-json.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "content/texture_synth.h"

namespace lintas::content {

std::vector<NamedImage> SynthBuildingTextures();
nlohmann::json BuildingMaterials();

}  // namespace lintas::content
