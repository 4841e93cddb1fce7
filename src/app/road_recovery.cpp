// The point is taken a few metres on along the line, so a vehicle stuck against something
// on the road is not set down into it again.
#include "app/road_recovery.h"

#include <algorithm>

#include "platform/prefs/player_prefs.h"
#include "trip/vehicle_recovery.h"

namespace lintas {
namespace {

constexpr float kAheadMetres = 6.f;

bool NearestOnLine(const RoadPath& path, Vector3 near, Vector3& point, Vector3& heading,
                   float further = 0.f) {
    if (path.empty()) return false;
    const float s = std::min(path.Project(near) + kAheadMetres + further, path.length());
    point = path.PointAt(s);
    heading = path.DirectionAt(s);
    return true;
}

}  // namespace

bool PutBackOnRoad(GameObject& vehicle, const RoadPath& path, std::string_view why,
                   float further) {
    Vector3 point, heading;
    return NearestOnLine(path, vehicle.transform().position(), point, heading, further) &&
           PlaceOnRoad(vehicle, point, heading, why);
}

TripRoadFinder::TripRoadFinder(const World& world, std::filesystem::path mapFile)
    : world_(world), planner_(std::move(mapFile)) {
    VehicleRecovery::SetRoadFinder([this](Vector3 near, Vector3& point, Vector3& heading) {
        bool onMap = false;
        const RoadPath line = planner_.TripLine(world_, near, PlayerPrefs::GetString("KotaAsal"),
                                                PlayerPrefs::GetString("KotaTujuan"), onMap);
        return NearestOnLine(line, near, point, heading);
    });
}

TripRoadFinder::~TripRoadFinder() {
    VehicleRecovery::SetRoadFinder({});
}

}  // namespace lintas
