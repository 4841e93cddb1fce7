// The point is taken a few metres on along the line, so a vehicle stuck against something
// on the road is not set down into it again.
#include "app/road_recovery.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace lintas {
namespace {

constexpr float kAheadMetres = 6.f;
constexpr float kProbeHeight = 200.f;
// Dropped from this high, the suspension takes the fall without a bounce.
constexpr float kDropHeight = 0.4f;

}  // namespace

bool PutBackOnRoad(GameObject& vehicle, const RoadPath& path, std::string_view why) {
    if (path.empty()) return false;
    const Vector3 from = vehicle.transform().position();
    const float s = std::min(path.Project(from) + kAheadMetres, path.length());
    const Vector3 at = path.PointAt(s);
    auto* body = vehicle.GetComponent<Rigidbody>();
    CastQuery down;
    down.origin = Vector3(at.x, from.y + kProbeHeight, at.z);
    down.direction = Vector3(0.f, -1.f, 0.f);
    down.maxDistance = 4.f * kProbeHeight;
    down.ignore = body;
    RaycastHit ground;
    if (!Physics::Cast(down, ground)) {
        Log::Warning(fmt::format("The vehicle {} at ({:.0f}, {:.1f}, {:.0f}) has no road below "
                                 "its route to be put back on",
                                 why, from.x, from.y, from.z));
        return false;
    }
    const Vector3 along = path.DirectionAt(s);
    const Vector3 place = ground.point + Vector3(0.f, kDropHeight, 0.f);
    vehicle.transform().SetPositionAndRotation(
        place, Quaternion::Euler(0.f, std::atan2(along.x, along.z) * Mathf::Rad2Deg, 0.f));
    if (body) {
        body->SetVelocity(Vector3());
        body->SetAngularVelocity(Vector3());
        body->WakeUp();
    }
    Log::Info(fmt::format("The vehicle {} at ({:.0f}, {:.1f}, {:.0f}) is put back on the road "
                          "at ({:.0f}, {:.1f}, {:.0f}), facing the route",
                          why, from.x, from.y, from.z, place.x, place.y, place.z));
    return true;
}

}  // namespace lintas
