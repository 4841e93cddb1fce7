// The anchor stands clear of the road's end at the centre and short of the bus terminal
// beside the road; the city centre is only the road's end, with ground behind it.
#include "content/city_anchor.h"

#include <cmath>
#include <numbers>

#include "worldmap/geo.h"

namespace lintas::content {
namespace {

constexpr double kAnchorAlongRoad = 40.0;  // metres along its first road out
constexpr double kAboveRoad = 0.6;

}  // namespace

CityAnchor CityAnchorOf(const worldmap::Terrain& terrain, int city) {
    const worldmap::RoadNetwork& network = terrain.network();
    for (size_t r = 0; r < network.roads().size(); ++r) {
        const worldmap::Road& road = network.roads()[r];
        if (road.from != city && road.to != city) continue;
        const bool outward = road.from == city;
        const double s = outward ? kAnchorAlongRoad : road.line.length() - kAnchorAlongRoad;
        const worldmap::Point2 dir = road.line.DirectionAt(s) * (outward ? 1.0 : -1.0);
        const worldmap::Point2 right{dir.z, -dir.x};
        return {road.line.PointAt(s) - right * (worldmap::Terrain::kLaneWidth / 2),
                terrain.RoadHeight(static_cast<int>(r), s) + kAboveRoad, worldmap::HeadingDegrees(dir)};
    }
    const worldmap::Point2 centre = network.map().places[city].position;
    return {centre, terrain.Height(centre) + kAboveRoad, 0.0};
}

bool InAnchorTurningRoom(const CityAnchor& anchor, worldmap::Point2 p, double radius) {
    // Turned round, the vehicle is a turning circle's width to the side of its road and
    // drifts back onto it on the way past the anchor toward the centre.
    const double heading = anchor.heading * std::numbers::pi / 180.0;
    const worldmap::Point2 back = anchor.position - worldmap::Point2{std::sin(heading), std::cos(heading)} * kAnchorRejoinRun;
    return worldmap::DistanceToSegment(p, anchor.position, back) < kAnchorTurningRoom + radius;
}

}  // namespace lintas::content
