// The island's two faces: the north coast a low, flat plain running out into beaches,
// mangroves and fish ponds, the south rolling up into steep hills towards the ocean cliffs.
// The terrain's height function asks where a point lies between the two shores. Depends on
// geo.h.
#pragma once

#include <algorithm>
#include <vector>

#include "worldmap/geo.h"

namespace lintas::worldmap {

// 0 below edge0, 1 beyond edge1, eased between: how the ground's features fade in and out.
inline double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Where p lies on the island's north-south line through it: 0 on the north shore, 1 on the
// south shore (0.5 where no shore lies north or south of it).
[[nodiscard]] double Southness(const std::vector<Point2>& land, Point2 p);

// Weights of the two faces at a point of a given southness: how much of the north's flat
// plain and how much of the south's hills it has (both 0 in the middle of the island).
[[nodiscard]] double NorthPlainWeight(double southness);
[[nodiscard]] double SouthHillWeight(double southness);

}  // namespace lintas::worldmap
