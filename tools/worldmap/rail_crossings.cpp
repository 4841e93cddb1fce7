// Railway / road intersections.
#include "worldmap/rail_crossings.h"

#include <cmath>

namespace lintas::worldmap {

namespace {

// Finds the places where railway segments cross road segments and keeps those fit for a level
// crossing. Each hit must meet the road at a wide enough angle, then lie clear of the layout's
// crossings on that road, of the map's places and of the crossings already accepted. Results
// follow railway order, then rail segment, road and road segment, and the earlier of two close
// candidates wins.
constexpr double kMinAngleSine = 0.26;  // about 15 degrees: the lines run close to the roads
constexpr double kClearOfPlaces = 80.0;
constexpr double kClearOfEdges = 250.0;
constexpr double kMinSpacing = 300.0;

// Intersection of segments a-b and c-d: parameters along each, false when they miss.
bool Intersect(Point2 a, Point2 b, Point2 c, Point2 d, double& t, double& u) {
    const Point2 r = b - a, s = d - c;
    const double den = Cross(r, s);
    // Parallel lines and zero-length segments give a zero denominator and count as a miss, even
    // when they overlap.
    if (std::abs(den) < 1e-12) return false;
    t = Cross(c - a, s) / den;
    u = Cross(c - a, r) / den;
    // Both ends are inclusive, so a hit on a shared vertex may be reported for two neighbouring
    // segments; the spacing check drops the second once the first is accepted.
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool FarFromEdges(const ChunkLayout& layout, int road, double at) {
    for (const ChunkCrossing& c : layout.crossings()) {
        // Both values are arc lengths, so they compare only on the same road.
        if (c.road == road && std::abs(c.at - at) < kClearOfEdges) return false;
    }
    return true;
}

}  // namespace

std::vector<RailCrossing> FindRailCrossings(const RoadNetwork& network, const ChunkLayout& layout) {
    std::vector<RailCrossing> found;
    const WorldMap& map = network.map();
    for (size_t w = 0; w < map.railways.size(); ++w) {
        const std::vector<Point2>& rail = map.railways[w].points;
        for (size_t i = 1; i < rail.size(); ++i) {
            const Point2 railDir = Normalized(rail[i] - rail[i - 1]);
            for (size_t r = 0; r < network.roads().size(); ++r) {
                const Polyline& line = network.roads()[r].line;
                for (size_t k = 1; k < line.points.size(); ++k) {
                    double t = 0, u = 0;
                    if (!Intersect(rail[i - 1], rail[i], line.points[k - 1], line.points[k], t, u)) continue;
                    const Point2 roadDir = Normalized(line.points[k] - line.points[k - 1]);
                    // Both directions have unit length, so the cross product is the sine of the
                    // angle between them, whichever way each line runs.
                    if (std::abs(Cross(railDir, roadDir)) < kMinAngleSine) continue;
                    const Point2 p = Lerp(rail[i - 1], rail[i], t);
                    // Between samples at 100 m and 110 m, u = 0.5 gives 105 m.
                    const double at = line.distance[k - 1] + u * (line.distance[k] - line.distance[k - 1]);
                    bool clear = FarFromEdges(layout, static_cast<int>(r), at);
                    for (const Place& place : map.places) clear = clear && Distance(place.position, p) > kClearOfPlaces;
                    for (const RailCrossing& other : found) clear = clear && Distance(other.position, p) > kMinSpacing;
                    if (!clear) continue;
                    found.push_back({static_cast<int>(w), static_cast<int>(r), at, p, railDir, layout.ChunkAt(p)});
                }
            }
        }
    }
    return found;
}

}  // namespace lintas::worldmap
