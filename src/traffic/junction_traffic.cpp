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

std::vector<const MovePath*>& Cars() {
    static std::vector<const MovePath*> cars;
    return cars;
}

float FlatDistance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0.f, a.z - b.z).magnitude(); }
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

bool JunctionTraffic::Clear(const WayAcross& way, Vector3 position, Vector3 forward, HalfExtents size,
                            const SeenVehicle* player) {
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
