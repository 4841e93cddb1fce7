// What covers the island's ground where nothing is built: rice fields (sawah) on the low,
// flat plains, terraced paddies on the gentle hillsides, beaches, bare rock on steep slopes
// and summits, grass elsewhere. The ground tiles paint with it and the planters ask it, so
// no tree stands in a flooded plot. Depends on worldmap (geo, noise).
#pragma once

#include "worldmap/geo.h"

namespace lintas::content {

enum class GroundCover { kSand, kRock, kSawah, kTerrace, kGrass };

// `height` in world metres, `slope` as rise per metre.
GroundCover CoverAt(worldmap::Point2 p, double height, double slope);
inline bool IsSawah(worldmap::Point2 p, double height, double slope) {
    const GroundCover c = CoverAt(p, height, slope);
    return c == GroundCover::kSawah || c == GroundCover::kTerrace;
}

}  // namespace lintas::content
