// City anchors: where trips start and end — on the left lane of the first road out of the
// city, facing away from the centre — and the turning room kept clear around them, since a
// trip that leaves the other way turns round right there. Depends on worldmap (terrain).
#pragma once

#include "worldmap/terrain.h"

namespace lintas::content {

struct CityAnchor {
    worldmap::Point2 position;
    double height = 0.0;  // just above the road's surface
    double heading = 0.0; // degrees
};

// Nothing solid stands this close to an anchor, nor to its road for this far back toward the
// centre: the longest vehicle of the garage turns round there at full lock (about 20 m to
// the side, with its nose sweeping wider) and drifts back onto its road.
inline constexpr double kAnchorTurningRoom = 26.0;
inline constexpr double kAnchorRejoinRun = 40.0;

[[nodiscard]] CityAnchor CityAnchorOf(const worldmap::Terrain& terrain, int city);

// True when a footprint of `radius` metres around `p` reaches into a city's turning room.
[[nodiscard]] bool InAnchorTurningRoom(const CityAnchor& anchor, worldmap::Point2 p, double radius);

}  // namespace lintas::content
