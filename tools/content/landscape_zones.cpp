// Ground cover rules.
#include "content/landscape_zones.h"

#include "worldmap/noise.h"

namespace lintas::content {

GroundCover CoverAt(worldmap::Point2 p, double height, double slope) {
    if (height < 2.2) return GroundCover::kSand;
    if (slope > 0.55 || height > 170) return GroundCover::kRock;
    // Paddies come in patches of a few hundred metres, broken by villages and dry fields.
    const double paddies = worldmap::ValueNoise(p.x / 260.0, p.z / 260.0, 9101);
    if (height < 60 && slope < 0.07 && paddies > 0.4) return GroundCover::kSawah;
    if (height > 20 && height < 150 && slope >= 0.07 && slope < 0.32 && paddies > 0.5) return GroundCover::kTerrace;
    return GroundCover::kGrass;
}

}  // namespace lintas::content
