// The map works in world metres on the plane (x east, z north), which is the engine's x and z.
#include "app/route_planner.h"

#include <fmt/format.h>

#include <limits>

#include "platform/core/log.h"
#include "worldmap/road_network.h"
#include "worldmap/world_map.h"

namespace lintas {
namespace {

// Metres by which another road must lie nearer than the route for the vehicle to be on it.
constexpr double kSameRoad = 3.0;
// The map's route is used only while the vehicle stands on it; else the world is not the map.
constexpr float kOnMapRoute = 60.f;
// Half the width of a lane of the map's two-lane roads.
constexpr float kHalfLane = 1.75f;
// A finish this close to a road's centre line stands on that road.
constexpr double kOnFinishRoad = 10.0;

struct RoadOut {
    const worldmap::Road* road = nullptr;
    double at = 0.0;       // arc length on it nearest the point
    double cityEnd = 0.0;  // arc length of its end at the city
};

// The road out of `city` whose centre line passes nearest `near`, if nearer than `within`
// by a clear margin.
RoadOut NearestRoadOut(const worldmap::RoadNetwork& network, int city, Vector3 near, double within) {
    RoadOut out;
    const worldmap::Point2 at{near.x, near.z};
    double nearest = within;
    for (const worldmap::Road& road : network.roads()) {
        if (road.from != city && road.to != city) continue;
        double offset = 0.0;
        const double s = road.line.Project(at, &offset);
        if (offset + kSameRoad < nearest) {
            out = {&road, s, road.from == city ? 0.0 : road.line.length()};
            nearest = offset;
        }
    }
    return out;
}

// The points of `line` strictly between arc lengths `a` and `b`, in the order from a to b.
void AppendBetween(RoadPath& path, const worldmap::Polyline& line, double a, double b) {
    const size_t n = line.points.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t k = a < b ? i : n - 1 - i;
        const double d = line.distance[k];
        if (d > std::min(a, b) && d < std::max(a, b))
            path.Append(Vector3(static_cast<float>(line.points[k].x), 0.f,
                                static_cast<float>(line.points[k].z)));
    }
}

}  // namespace

RoutePlanner::RoutePlanner(std::filesystem::path mapFile) : mapFile_(std::move(mapFile)) {}

RoutePlanner::~RoutePlanner() = default;

bool RoutePlanner::LoadMap() {
    if (triedMap_) return network_ != nullptr;
    triedMap_ = true;
    worldmap::MapLoadResult loaded = worldmap::LoadWorldMap(mapFile_);
    if (!loaded.map) {
        Log::Warning(
            fmt::format("Autopilot: no road map from {}: {}", mapFile_.string(), loaded.error));
        return false;
    }
    map_ = std::make_unique<worldmap::WorldMap>(std::move(*loaded.map));
    network_ = std::make_unique<worldmap::RoadNetwork>(*map_);
    return true;
}

RoadPath RoutePlanner::MapRoute(const std::string& origin, const std::string& destination) {
    if (!LoadMap()) return {};
    if (map_->FindPlace(origin) < 0 || map_->FindPlace(destination) < 0) return {};
    const worldmap::Route route = network_->PlanRoute(origin, destination);
    if (route.empty()) return {};
    RoadPath path;
    for (const worldmap::Point2& p : network_->RouteLine(route).points)
        path.Append(Vector3(static_cast<float>(p.x), 0.f, static_cast<float>(p.z)));
    return path;
}

RoadPath RoutePlanner::TripLine(const World& world, Vector3 from, const std::string& origin,
                               const std::string& destination, bool& onMap) {
    const GameObject* finish = world.FindWithTag("Finish");
    // The map gives the roads' centre lines; traffic keeps left, in the middle of its lane.
    RoadPath route = MapRouteFrom(from, origin, destination);
    if (finish && !route.empty()) route = LeadOutTo(route, finish->transform().position(), destination);
    route = route.OffsetLeft(kHalfLane);
    float offset = 0.f;
    if (!route.empty()) (void)route.Project(from, &offset);
    onMap = !route.empty() && offset < kOnMapRoute;
    if (onMap) {
        // The finish marker stands at the city's anchor, a little off the road's end.
        if (finish) route.Append(finish->transform().position());
        return route;
    }
    const Vector3 goal =
        finish ? finish->transform().position() : from + Vector3(0.f, 0.f, 1.f) * 100.f;
    return MarkerRoute(world, from, goal);
}

std::vector<Vector3> RoutePlanner::MapJunctions(const std::string& origin,
                                               const std::string& destination) {
    std::vector<Vector3> junctions;
    if (!LoadMap()) return junctions;
    if (map_->FindPlace(origin) < 0 || map_->FindPlace(destination) < 0) return junctions;
    const worldmap::Route route = network_->PlanRoute(origin, destination);
    if (route.empty()) return junctions;
    const std::vector<int> places = network_->RoutePlaces(route);
    for (size_t i = 1; i + 1 < places.size(); ++i) {
        const worldmap::Point2& p = map_->places[static_cast<size_t>(places[i])].position;
        junctions.emplace_back(static_cast<float>(p.x), 0.f, static_cast<float>(p.z));
    }
    return junctions;
}

RoadPath RoutePlanner::MapRouteFrom(Vector3 from, const std::string& origin,
                                    const std::string& destination) {
    RoadPath route = MapRoute(origin, destination);
    if (route.empty()) return route;
    float offRoute = 0.f;
    (void)route.Project(from, &offRoute);
    // Nearest road out of the origin; nothing to add when that is the route's own road.
    const RoadOut out = NearestRoadOut(*network_, map_->FindPlace(origin), from, offRoute);
    if (!out.road) return route;
    RoadPath lead;
    lead.Append(from);
    AppendBetween(lead, out.road->line, out.at, out.cityEnd);
    for (const Vector3& p : route.points()) lead.Append(p);
    return lead;
}

RoadPath RoutePlanner::LeadOutTo(const RoadPath& route, Vector3 finish,
                                 const std::string& destination) {
    // The finish stands on a road out of the city, off the route's end at the centre: the
    // line follows that road out to it instead of cutting across the junction.
    if (route.empty() || !LoadMap()) return route;
    const RoadOut out = NearestRoadOut(*network_, map_->FindPlace(destination), finish, kOnFinishRoad);
    if (!out.road) return route;
    RoadPath led = route;
    AppendBetween(led, out.road->line, out.cityEnd, out.at);
    const worldmap::Point2 end = out.road->line.PointAt(out.at);
    led.Append(Vector3(static_cast<float>(end.x), 0.f, static_cast<float>(end.z)));
    return led;
}

RoadPath RoutePlanner::MarkerRoute(const World& world, Vector3 from, Vector3 goal) {
    auto flatDistance = [](Vector3 a, Vector3 b) {
        return Vector3::Distance(Vector3(a.x, 0.f, a.z), Vector3(b.x, 0.f, b.z));
    };
    const GameObject* best = nullptr;
    float bestCost = flatDistance(from, goal);
    // A trigger is worth passing only when it lies on the way and is no great detour; the
    // one that leads back into the terrain just left lies behind.
    const float allowedDetour = 0.5f * bestCost;
    float bestDetour = std::numeric_limits<float>::max();
    const Vector3 way = goal - from;
    for (const GameObject* trigger : world.FindGameObjectsWithTag("SpawnPoint")) {
        const Vector3 at = trigger->transform().position();
        if (way.x * (at.x - from.x) + way.z * (at.z - from.z) <= 0.f) continue;
        const float detour = flatDistance(from, at) + flatDistance(at, goal) - bestCost;
        if (detour < allowedDetour && detour < bestDetour) {
            best = trigger;
            bestDetour = detour;
        }
    }
    RoadPath path;
    path.Append(from);
    if (best) path.Append(best->transform().position());
    path.Append(goal);
    return path;
}

}  // namespace lintas
