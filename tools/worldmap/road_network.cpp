// Road polylines and the route planner (Dijkstra over the road ends).
#include "worldmap/road_network.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <queue>

namespace lintas::worldmap {

namespace {


// Builds each road as a sampled curve through its places, answers arc-length queries on such lines
// and plans the shortest route between road ends. Append keeps the running distance beside each
// point, and lookups, projection and road lengths all rest on it. PlanRoute yields road steps with
// a direction, which RouteLine and RoutePlaces then expand into points and places in driving
// order.
Point2 CatmullRom(Point2 p0, Point2 p1, Point2 p2, Point2 p3, double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    // The curve gives exactly p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
    return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 +
            (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
           0.5;
}

// Lateral wander of a road between two towns, so a corridor bends like a real road
// instead of running ruler-straight; zero at the towns so roads still meet there.
double Wander(double t, double segmentLength, int seed) {
    // The sway grows with the chord up to a cap: 1000 m gives 30 m, and from 2000 m on it stays at
    // 60 m.
    const double amplitude = std::min(60.0, segmentLength * 0.03);
    const int waves = 1 + seed % 3;
    // The first sine vanishes at both ends whatever the phase of the second, which keeps the towns
    // in place.
    return amplitude * std::sin(std::numbers::pi * t) * std::sin(waves * std::numbers::pi * t + seed * 0.7);
}

// Needs at least one place in the description, and valid place indices, since both are used
// unchecked.
Road BuildRoad(const WorldMap& map, const RoadDescription& desc, int roadIndex) {
    Road road;
    road.name = desc.name;
    road.from = desc.places.front();
    road.to = desc.places.back();
    std::vector<Point2> knots;
    for (int place : desc.places) knots.push_back(map.places[place].position);
    const size_t n = knots.size();
    road.line.Append(knots[0]);
    road.places.push_back({desc.places[0], 0.0});
    for (size_t i = 0; i + 1 < n; ++i) {
        // The first and last knots are repeated where a segment has no neighbour beyond it.
        const Point2 p0 = knots[i == 0 ? 0 : i - 1];
        const Point2 p1 = knots[i];
        const Point2 p2 = knots[i + 1];
        const Point2 p3 = knots[std::min(n - 1, i + 2)];
        const double chord = Distance(p1, p2);
        const Point2 side = Normalized(Point2{p2.z - p1.z, p1.x - p2.x});
        // A 1000 m chord gives 200 steps, about 5 m of chord each; very short chords still get
        // two.
        const int steps = std::max(2, static_cast<int>(std::ceil(2.0 * chord / RoadNetwork::kSampleSpacing)));
        // The seed depends only on the road and segment indices, so the same map gives the same
        // bends, while reordering its roads changes them.
        const int seed = roadIndex * 7 + static_cast<int>(i) * 3;
        // Starts at 1 because the segment's first point was already appended, as the first knot or
        // the previous segment's end.
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            road.line.Append(CatmullRom(p0, p1, p2, p3, t) + side * Wander(t, chord, seed));
        }
        road.places.push_back({desc.places[i + 1], road.line.length()});
    }
    return road;
}

}  // namespace

void Polyline::Append(Point2 p) {
    // The distance goes in before the point, because it is measured from the current last point.
    distance.push_back(points.empty() ? 0.0 : distance.back() + Distance(points.back(), p));
    points.push_back(p);
}

// Returns the index of the segment's end point, from 1 to size - 1, so the line needs at least two
// points. With distances 0, 5, 10, s = 5 gives 2 (the later segment), and s = 10 is pulled back
// from 3 to 2.
static size_t SegmentAt(const Polyline& line, double s) {
    const auto it = std::upper_bound(line.distance.begin(), line.distance.end(), s);
    const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - line.distance.begin()));
    return std::min(i, line.points.size() - 1);
}

Point2 Polyline::PointAt(double s) const {
    if (points.size() < 2) return points.empty() ? Point2{} : points[0];
    s = std::clamp(s, 0.0, length());
    const size_t i = SegmentAt(*this, s);
    const double span = distance[i] - distance[i - 1];
    // Coincident points make a zero span; the earlier one is then used.
    const double t = span > 0.0 ? (s - distance[i - 1]) / span : 0.0;
    return Lerp(points[i - 1], points[i], t);
}

Point2 Polyline::DirectionAt(double s) const {
    if (points.size() < 2) return {0.0, 1.0};
    const size_t i = SegmentAt(*this, std::clamp(s, 0.0, length()));
    // The direction is constant within a segment and turns abruptly at samples; coincident points
    // give a zero vector.
    return Normalized(points[i] - points[i - 1]);
}

double Polyline::Project(Point2 p, double* offset) const {
    double best = std::numeric_limits<double>::max();
    double bestAt = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        double t = 0.0;
        const double d = DistanceToSegment(p, points[i - 1], points[i], &t);
        // Strict comparison keeps the earliest of equally near segments. With fewer than two
        // points nothing is measured, and the offset stays at the largest double.
        if (d < best) {
            best = d;
            bestAt = distance[i - 1] + t * (distance[i] - distance[i - 1]);
        }
    }
    if (offset) *offset = best;
    return bestAt;
}

// The map is held by reference and must outlive the network; the roads are built once, here, and
// do not follow later changes to it.
RoadNetwork::RoadNetwork(const WorldMap& map) : map_(map) {
    for (size_t i = 0; i < map.roads.size(); ++i) {
        roads_.push_back(BuildRoad(map, map.roads[i], static_cast<int>(i)));
    }
}

Route RoadNetwork::PlanRoute(int fromPlace, int toPlace) const {
    Route route;
    route.from = fromPlace;
    route.to = toPlace;
    if (fromPlace == toPlace) return route;
    // Dijkstra over road ends; ties resolved by road order so routes never flicker.
    std::map<int, double> best;
    std::map<int, RouteStep> arrivedBy;
    using Entry = std::pair<double, int>;
    // Smallest cost comes out first, and equal costs come out by lower place index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[fromPlace] = 0.0;
    open.push({0.0, fromPlace});
    while (!open.empty()) {
        const auto [cost, place] = open.top();
        open.pop();
        // A place is pushed again when a shorter way is found, so older, dearer entries are
        // skipped here.
        if (cost > best[place]) continue;
        // Lengths are never negative, so the cost of a place taken from the queue is final.
        if (place == toPlace) break;
        for (size_t r = 0; r < roads_.size(); ++r) {
            const Road& road = roads_[r];
            // Roads join only at their ends; a place passed midway is no junction for the planner.
            if (road.from != place && road.to != place) continue;
            const bool forward = road.from == place;
            const int next = forward ? road.to : road.from;
            const double total = cost + road.line.length();
            const auto known = best.find(next);
            // An equally long alternative does not replace the one already found.
            if (known != best.end() && known->second <= total) continue;
            best[next] = total;
            arrivedBy[next] = {static_cast<int>(r), forward};
            open.push({total, next});
        }
    }
    if (!arrivedBy.contains(toPlace)) return route;
    // Walks back from the destination: a step driven forward was entered at the road's first end.
    // The steps come out last to first, hence the reversal below.
    for (int place = toPlace; place != fromPlace;) {
        const RouteStep step = arrivedBy.at(place);
        route.steps.push_back(step);
        const Road& road = roads_[step.road];
        place = step.forward ? road.from : road.to;
    }
    std::reverse(route.steps.begin(), route.steps.end());
    route.length = best.at(toPlace);
    return route;
}

Route RoadNetwork::PlanRoute(const std::string& from, const std::string& to) const {
    const int a = map_.FindPlace(from);
    const int b = map_.FindPlace(to);
    // An unknown name gives an empty route with both ends at -1, whereas an unconnected pair keeps
    // its place indices.
    if (a < 0 || b < 0) return {};
    return PlanRoute(a, b);
}

Polyline RoadNetwork::RouteLine(const Route& route) const {
    Polyline line;
    for (const RouteStep& step : route.steps) {
        const std::vector<Point2>& pts = roads_[step.road].line.points;
        const size_t n = pts.size();
        // The first point of each later road repeats the end of the one before.
        for (size_t k = line.points.empty() ? 0 : 1; k < n; ++k) {
            line.Append(step.forward ? pts[k] : pts[n - 1 - k]);
        }
    }
    return line;
}

std::vector<int> RoadNetwork::RoutePlaces(const Route& route) const {
    std::vector<int> places;
    for (const RouteStep& step : route.steps) {
        std::vector<PlaceOnRoad> along = roads_[step.road].places;
        if (!step.forward) std::reverse(along.begin(), along.end());
        // Neighbouring roads share a junction, so later roads skip their first place: A-B and B-C
        // give A, B, C.
        for (size_t k = places.empty() ? 0 : 1; k < along.size(); ++k) places.push_back(along[k].place);
    }
    return places;
}

RoadNetwork::NearestRoad RoadNetwork::Nearest(Point2 p) const {
    NearestRoad nearest;
    nearest.offset = std::numeric_limits<double>::max();
    for (size_t r = 0; r < roads_.size(); ++r) {
        double offset = 0.0;
        const double at = roads_[r].line.Project(p, &offset);
        // Equal offsets keep the lower road index; with no roads the index stays -1.
        if (offset < nearest.offset) nearest = {static_cast<int>(r), at, offset};
    }
    return nearest;
}

}  // namespace lintas::worldmap
