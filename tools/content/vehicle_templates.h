// The three body decorations a player can choose in the garage ("Template" 1 to 3): roof
// stripes with a title board, a rising sweep along both flanks, or a chequered band across
// the tail, each with the game's title, all hidden until the vehicle's TemplateManager shows
// the chosen one.
// Depends on vehicle_model.h.
#pragma once

#include <nlohmann/json.hpp>

#include "content/vehicle_model.h"

namespace lintas::content {

void AddBodyTemplates(const VehicleSpec& vehicle, int index, VehicleModel& model);

// The materials the decorations name.
nlohmann::json BodyTemplateMaterials();

}  // namespace lintas::content
