// Pictures and materials of the roadside: plank and bamboo walls, tarpaulins, the warungs'
// painted signs and the billboards' adverts, lettered with the label font when there is one
// (plain boards without it). Depends on label_texture.h, texture_synth.h and nlohmann-json.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/label_texture.h"
#include "content/texture_synth.h"

namespace lintas::content {

std::vector<NamedImage> SynthRoadsideTextures(const std::optional<LabelFont>& font);
nlohmann::json RoadsideMaterials();

}  // namespace lintas::content
