// Only a vehicle at a stand may be moved: the recovery is a way out of a ditch or off its
// side, not a shortcut along the route.
#include "trip/vehicle_recovery.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/input/input_map.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "trip/teleport_anchors.h"

namespace lintas {
namespace {

// About 11 km/h, so a vehicle that still rocks or slides a little counts as standing.
constexpr float kAtAStand = 3.f;  // m/s
constexpr float kProbeHeight = 200.f;
// Dropped from this high, the suspension takes the fall without a bounce.
constexpr float kDropHeight = 0.4f;

// One finder shared by every VehicleRecovery. The local static is built on first use, so it can be
// set at any point of startup.
RoadFinder& Finder() {
    static RoadFinder finder;
    return finder;
}

// The teleport anchor nearest `near`, found as the teleport finds it.
bool NearestAnchor(Vector3 near, Vector3& point, Vector3& heading) {
    const GameObject* root = GameObject::FindWithTag("Teleport");
    if (!root) return false;
    std::vector<Ref<Transform>> anchors;
    CollectTeleportAnchors(root->transform(), anchors);
    // Starts empty on each call, so with no live anchor the result is null and not a leftover from
    // an earlier terrain.
    Ref<Transform> closest;
    const Transform* anchor = FindClosestAnchor(anchors, near, closest);
    if (!anchor) return false;
    point = anchor->position();
    heading = anchor->forward();
    return true;
}

}  // namespace

void VehicleRecovery::SetRoadFinder(RoadFinder finder) {
    // Passing an empty finder brings back the search by teleport anchors.
    Finder() = std::move(finder);
}

bool VehicleRecovery::RecoverVehicle() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) return false;
    auto* body = player->GetComponent<Rigidbody>();
    // A kinematic body is refused at any speed, and a vehicle without a body skips this check.
    if (body && (body->isKinematic() || body->velocity().magnitude() > kAtAStand)) {
        Log::Info("The vehicle is under way: it is put back on the road only once it stands");
        return false;
    }
    const Vector3 at = player->transform().position();
    Vector3 point, heading;
    // An installed finder decides alone: when it finds nothing, the teleport anchors are not
    // tried.
    const bool found = Finder() ? Finder()(at, point, heading) : NearestAnchor(at, point, heading);
    if (!found) {
        Log::Info("No road is known here to put the vehicle back on");
        return false;
    }
    // up().y is the cosine of the tilt, so below 0.5 means leaning more than 60 degrees. It
    // changes only the wording of the log.
    return PlaceOnRoad(*player, point, heading,
                       player->transform().up().y < 0.5f ? "on its side" : "at a stand");
}

void VehicleRecovery::Update() {
    if (InputMap::Down("Recover")) (void)RecoverVehicle();
}

// Does not check the speed itself; a caller that must not move a driving vehicle has to test that
// first, as RecoverVehicle does.
bool PlaceOnRoad(GameObject& vehicle, Vector3 point, Vector3 heading, std::string_view why) {
    const Vector3 from = vehicle.transform().position();
    auto* body = vehicle.GetComponent<Rigidbody>();
    CastQuery down;
    // Starts above the higher of vehicle and road point. With the vehicle at 10 and the point at
    // 50, the ray begins at 250 and reaches down 800, to -550.
    down.origin = Vector3(point.x, std::max(from.y, point.y) + kProbeHeight, point.z);
    down.direction = Vector3(0.f, -1.f, 0.f);
    down.maxDistance = 4.f * kProbeHeight;
    // Without this the ray could hit the vehicle itself and place it on its own roof.
    down.ignore = body;
    RaycastHit ground;
    // Cast before anything is changed, so on failure the vehicle stays exactly where it was.
    if (!Physics::Cast(down, ground)) {
        Log::Warning(fmt::format("The vehicle {} at ({:.0f}, {:.1f}, {:.0f}) has no ground below "
                                 "the road to be put back on",
                                 why, from.x, from.y, from.z));
        return false;
    }
    const Vector3 place = ground.point + Vector3(0.f, kDropHeight, 0.f);
    // Only the yaw comes from the heading: (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90. Zero
    // pitch and roll set an overturned vehicle upright.
    vehicle.transform().SetPositionAndRotation(
        place, Quaternion::Euler(0.f, std::atan2(heading.x, heading.z) * Mathf::Rad2Deg, 0.f));
    if (body) {
        body->SetVelocity(Vector3());
        body->SetAngularVelocity(Vector3());
        // A body at rest may be asleep and would then hang above the road instead of dropping onto
        // it.
        body->WakeUp();
    }
    Log::Info(fmt::format("The vehicle {} at ({:.0f}, {:.1f}, {:.0f}) is put back on the road "
                          "at ({:.0f}, {:.1f}, {:.0f}), facing the route",
                          why, from.x, from.y, from.z, place.x, place.y, place.z));
    return true;
}

}  // namespace lintas
