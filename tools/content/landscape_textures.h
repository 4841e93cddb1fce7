// Textures and materials of the island's landscape: palm fronds, banana leaves, tree
// canopies and trunks, rice paddies on the plains and terraced ones on the hills, the north
// shore's fish ponds (tambak) and mangroves (bakau). Leaves carry their outline in the alpha
// channel and are drawn with an alpha cut-off, so one quad reads as a whole frond. Texture v = 0 is the image's bottom row;
// along a leaf v runs from its stalk (0) to its tip (1) and u across it, the midrib at 0.5.
// Depends on png_writer.h, texture_synth.h and nlohmann-json.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "content/texture_synth.h"

namespace lintas::content {

std::vector<NamedImage> SynthLandscapeTextures();
// Material name -> file body, as BuildMaterialLibrary gives them.
nlohmann::json LandscapeMaterials();

}  // namespace lintas::content
