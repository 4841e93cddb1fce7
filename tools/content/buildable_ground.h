// Where a town may put up a building: dry ground, level enough that the house does not hang
// off a volcano's flank. Towns near a mountain's foot (Bandung, Malang) reach onto its
// slopes, so every footprint is checked, not only the town's centre. Depends on worldmap.
#pragma once

#include <optional>

#include "worldmap/terrain.h"

namespace lintas::content {

// Most the ground may rise across a footprint: a building sits on its lowest point, so this
// is how deep its uphill side is buried.
constexpr double kMaxFootprintRise = 2.5;

// The lowest ground under a building of radius `reach` around `p`, where that footprint is
// dry and near level; empty where it is not buildable.
[[nodiscard]] std::optional<double> BuildableGround(const worldmap::Terrain& terrain, worldmap::Point2 p, double reach);

}  // namespace lintas::content
