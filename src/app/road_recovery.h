// Road recovery: puts a vehicle that lies on its side or is stuck back on its driving line,
// at the line's point nearest to it (a few metres on), facing along the line; and the road
// finder that lets the player's tow button do the same on the trip's route. Depends on the
// trip's VehicleRecovery, the app's RoadPath and RoutePlanner.
#pragma once

#include <string_view>

#include "app/road_path.h"
#include "app/route_planner.h"
#include "platform/core/world.h"

namespace lintas {

// False (nothing moved) when the line is empty or no ground lies below its point. `further`
// metres more along the line get past a spot where the vehicle keeps coming to grief.
bool PutBackOnRoad(GameObject& vehicle, const RoadPath& path, std::string_view why,
                   float further = 0.f);

// While it lives, the tow button finds the road on the profile's trip line.
class TripRoadFinder {
public:
    TripRoadFinder(const World& world, std::filesystem::path mapFile);
    ~TripRoadFinder();
    TripRoadFinder(const TripRoadFinder&) = delete;
    TripRoadFinder& operator=(const TripRoadFinder&) = delete;

private:
    const World& world_;
    RoutePlanner planner_;
};

}  // namespace lintas
