// The seven skies a terrain scene chooses from (SkyBoxScript): pictures in the panoramic
// sky's form (top row the zenith, bottom row the horizon, wrapping round), each with the
// material that shows it. The second is the tropical day every scene used to have.
// Depends on texture_synth.h and noise.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/texture_synth.h"

namespace lintas::content {

// Material names of skies 1 to 7, in the order of SkyBoxScript's slots.
const std::array<std::string, 7>& SkyMaterialNames();
// The six pictures beside the existing "sky.png" (sky 2).
std::vector<NamedImage> SynthSkies(int width, int height);
// Their materials, by name.
nlohmann::json SkyMaterials();

}  // namespace lintas::content
