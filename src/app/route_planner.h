// RoutePlanner: where the autopilot's driving line comes from. On the map of Java it is the
// road route between the trip's two cities, from the same map library the terrain scenes are
// generated from. Where the loaded world is not that map (a test world), it is a line from
// the vehicle through the streaming trigger that leads on toward the finish, then to the
// finish. Depends on core, the app's RoadPath and the map library (tools/worldmap).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/road_path.h"
#include "platform/core/world.h"

namespace lintas {

namespace worldmap {
struct WorldMap;
class RoadNetwork;
}  // namespace worldmap

class RoutePlanner {
public:
    explicit RoutePlanner(std::filesystem::path mapFile);
    ~RoutePlanner();
    RoutePlanner(const RoutePlanner&) = delete;
    RoutePlanner& operator=(const RoutePlanner&) = delete;

    // The map's road route between two cities, origin first; empty (logged once) when the
    // map cannot be read, and empty when either city is not on it or no road joins them.
    [[nodiscard]] RoadPath MapRoute(const std::string& origin, const std::string& destination);
    // As MapRoute, for a vehicle at `from`: when it stands on another road out of the origin
    // than the route's first (the city's anchor serves every trip from it), the route begins
    // with the way back along that road to the city, so the turn is made on the roads.
    [[nodiscard]] RoadPath MapRouteFrom(Vector3 from, const std::string& origin,
                                        const std::string& destination);

    // `route` (centre lines, ending at the destination's centre) carried on along the road
    // out of the destination that the `finish` stands on, up to level with it; unchanged
    // when the finish stands on no such road.
    [[nodiscard]] RoadPath LeadOutTo(const RoadPath& route, Vector3 finish,
                                     const std::string& destination);

    // The line a vehicle at `from` drives on the trip from `origin` to `destination`: the
    // map's route, ending at the finish marker, while the vehicle stands on it (`onMap`);
    // else the MarkerRoute to the finish (the world is not the map).
    [[nodiscard]] RoadPath TripLine(const World& world, Vector3 from, const std::string& origin,
                                    const std::string& destination, bool& onMap);

    // Where the map's route between two cities passes through a town or city on its way
    // (its junctions), in driving order; empty as MapRoute.
    [[nodiscard]] std::vector<Vector3> MapJunctions(const std::string& origin,
                                                    const std::string& destination);

    // From `from` through the active streaming trigger ("SpawnPoint") that makes the
    // shortest way to `goal`, then to `goal`; straight to the goal when there is none.
    [[nodiscard]] static RoadPath MarkerRoute(const World& world, Vector3 from, Vector3 goal);

private:
    bool LoadMap();

    std::filesystem::path mapFile_;
    bool triedMap_ = false;
    std::unique_ptr<worldmap::WorldMap> map_;
    std::unique_ptr<worldmap::RoadNetwork> network_;
};

}  // namespace lintas
