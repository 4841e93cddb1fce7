// JunctionTraffic: the cars on ways across and the give-way test.
#include "traffic/junction_traffic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "traffic/move_path.h"

namespace lintas {

namespace {
// Ways whose lane ends are this close came from the same lane end.
constexpr float kSameLaneEnd = 1.f;
// Room kept to the player's vehicle, ahead and behind it and to its sides.
constexpr float kPlayerRoom = 2.f;
constexpr float kPlayerSideRoom = 0.3f;
// Only ways across starting this close to each other can meet.
constexpr float kNearbyJunction = 60.f;
// A car standing this far before or after the next lane's start takes the room there.
constexpr float kRoomBehindStart = 3.f;
constexpr float kRoomAfterStart = 9.f;

std::vector<const MovePath*>& Cars() {
    static std::vector<const MovePath*> cars;
    return cars;
}

float FlatDistance(Vector3 a, Vector3 b) { return Flat(a - b).magnitude(); }

// Whether a noted vehicle other than `self` stands at the start of the next lane.
bool StartTaken(const WayAcross& way, const void* self) {
    const Vector3 start = way.points.back();
    const Vector3 before = way.points.size() > 1 ? way.points[way.points.size() - 2] : way.from;
    const Vector3 along = Flat(start - before).normalized();
    const Vector3 across(along.z, 0.f, -along.x);
    return std::any_of(TrafficSense::Vehicles().begin(), TrafficSense::Vehicles().end(), [&](const SeenVehicle& v) {
        if (v.owner == self || std::abs(v.speed) > TrafficSense::kMovingSpeed) return false;
        const Vector3 d = Flat(v.position - start);
        const float ahead = Vector3::Dot(d, along);
        return ahead > -kRoomBehindStart && ahead < kRoomAfterStart &&
               std::abs(Vector3::Dot(d, across)) < TrafficSense::kLaneHalfWidth;
    });
}
}  // namespace

void JunctionTraffic::Enter(const MovePath* car) {
    if (std::find(Cars().begin(), Cars().end(), car) == Cars().end()) Cars().push_back(car);
}

void JunctionTraffic::Leave(const MovePath* car) { std::erase(Cars(), car); }

const std::vector<const MovePath*>& JunctionTraffic::Crossing() { return Cars(); }

bool JunctionTraffic::Meet(const WayAcross& mine, const std::vector<Vector3>& theirs) {
    auto near = [&](Vector3 p) {
        return std::any_of(theirs.begin(), theirs.end(), [&](Vector3 q) { return FlatDistance(p, q) < kConflictGap; });
    };
    return near(mine.from) || std::any_of(mine.points.begin(), mine.points.end(), near);
}

bool JunctionTraffic::Clear(const WayAcross& way, const void* self, Vector3 position, Vector3 forward,
                            HalfExtents size, const SeenVehicle* player) {
    if (StartTaken(way, self)) return false;
    for (const MovePath* other : Cars()) {
        const WayAcross theirs = other->PlannedWay();
        if (FlatDistance(theirs.from, way.from) < kSameLaneEnd || FlatDistance(theirs.from, way.from) > kNearbyJunction)
            continue;
        if (Meet(way, other->WayLeft(other->transform().position()))) return false;
    }
    if (!player) return true;
    const Vector3 toPlayer = player->position - position;
    if (Vector3::Dot(Vector3(toPlayer.x, 0.f, toPlayer.z), forward) <= 0.f) return true;
    const Vector3 along = Vector3(player->forward.x, 0.f, player->forward.z).normalized();
    const Vector3 across(along.z, 0.f, -along.x);
    // A point of the way the car's body would cover within the player's box grown by its room.
    auto onTheWay = [&](Vector3 p) {
        const Vector3 d(p.x - player->position.x, 0.f, p.z - player->position.z);
        return std::abs(Vector3::Dot(d, along)) < player->halfLength + size.length + kPlayerRoom &&
               std::abs(Vector3::Dot(d, across)) < player->halfWidth + size.width + kPlayerSideRoom;
    };
    return !onTheWay(way.from) && std::none_of(way.points.begin(), way.points.end(), onTheWay);
}

}  // namespace lintas
