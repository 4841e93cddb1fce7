// The road graph: each road of the map as a smooth polyline in world metres, joined at the
// places where roads end, and the shortest-route planner over it. Free of rendering so the
// game's autopilot can link it. Depends on world_map.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "worldmap/world_map.h"

namespace lintas::worldmap {

struct Polyline {
    std::vector<Point2> points;
    std::vector<double> distance;  // arc length at each point, distance[0] == 0

    [[nodiscard]] double length() const { return distance.empty() ? 0.0 : distance.back(); }
    [[nodiscard]] Point2 PointAt(double s) const;
    [[nodiscard]] Point2 DirectionAt(double s) const;  // unit tangent
    // Arc length of the point of the polyline nearest to p, and that distance.
    [[nodiscard]] double Project(Point2 p, double* offset = nullptr) const;

    void Append(Point2 p);
};

struct PlaceOnRoad {
    int place = -1;
    double at = 0.0;  // arc length along the road
};

struct Road {
    std::string name;
    int from = -1;  // place index of the first end
    int to = -1;    // place index of the last end
    Polyline line;
    std::vector<PlaceOnRoad> places;  // every place the road passes, in order
};

struct RouteStep {
    int road = -1;
    bool forward = true;  // driven from `from` to `to`
};

struct Route {
    int from = -1;
    int to = -1;
    std::vector<RouteStep> steps;
    double length = 0.0;

    [[nodiscard]] bool empty() const { return steps.empty(); }
};

class RoadNetwork {
public:
    // Spacing of the sampled road polylines, metres.
    static constexpr double kSampleSpacing = 10.0;

    explicit RoadNetwork(const WorldMap& map);

    [[nodiscard]] const std::vector<Road>& roads() const { return roads_; }
    [[nodiscard]] const WorldMap& map() const { return map_; }

    // Shortest route by road length between two places that end roads; empty when the two
    // are the same place or not connected.
    [[nodiscard]] Route PlanRoute(int fromPlace, int toPlace) const;
    [[nodiscard]] Route PlanRoute(const std::string& from, const std::string& to) const;

    // The route as one polyline in driving order, and the places passed on the way.
    [[nodiscard]] Polyline RouteLine(const Route& route) const;
    [[nodiscard]] std::vector<int> RoutePlaces(const Route& route) const;

    // Nearest road to a point: its index, the arc length on it and the lateral distance.
    struct NearestRoad {
        int road = -1;
        double at = 0.0;
        double offset = 0.0;
    };
    [[nodiscard]] NearestRoad Nearest(Point2 p) const;

private:
    const WorldMap& map_;
    std::vector<Road> roads_;
};

// Driving time in seconds at a steady speed in km/h.
inline double DrivingSeconds(double metres, double kmh) { return metres / (kmh / 3.6); }

}  // namespace lintas::worldmap
