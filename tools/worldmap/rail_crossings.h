// Level crossings: where a railway crosses a road at a real angle, away from towns and from
// the streaming triggers, so a crossing never sits in a fade. Depends on chunk_layout.h.
#pragma once

#include <vector>

#include "worldmap/chunk_layout.h"

namespace lintas::worldmap {

struct RailCrossing {
    int railway = -1;
    int road = -1;
    double roadAt = 0.0;  // arc length on the road
    Point2 position;
    Point2 railDirection;  // unit, along the railway's point order
    int chunk = -1;
};

std::vector<RailCrossing> FindRailCrossings(const RoadNetwork& network, const ChunkLayout& layout);

}  // namespace lintas::worldmap
