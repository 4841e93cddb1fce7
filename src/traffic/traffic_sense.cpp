// TrafficSense: the noted vehicles and the gap tests.
#include "traffic/traffic_sense.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/primitive_colliders.h"

namespace lintas {

namespace {
// Holds a process-wide list of vehicles, one record per owner, and answers spacing questions from
// it without physics queries. Note adds or replaces a record and Forget removes it, so answers are
// only as fresh as the last Note. NearestAhead runs Ahead over the list for the smallest gap,
// Occupied tests a spot in a lane, SafeSpeed turns a gap into a speed, and HalfExtentsOf measures
// a vehicle by its box colliders.
std::vector<SeenVehicle>& Noted() {
    static std::vector<SeenVehicle> vehicles;
    return vehicles;
}

}  // namespace

void TrafficSense::Note(const SeenVehicle& vehicle) {
    for (SeenVehicle& v : Noted()) {
        if (v.owner == vehicle.owner) {
            v = vehicle;
            return;
        }
    }
    Noted().push_back(vehicle);
}

void TrafficSense::Forget(const void* owner) {
    std::erase_if(Noted(), [owner](const SeenVehicle& v) { return v.owner == owner; });
}

const std::vector<SeenVehicle>& TrafficSense::Vehicles() { return Noted(); }

GapAhead TrafficSense::Ahead(const SeenVehicle& other, Vector3 position, Vector3 forward,
                             HalfExtents size, float range) {
    const Vector3 rel = Flat(other.position - position);
    const float along = Vector3::Dot(rel, forward);
    if (along <= 0.f) return {};
    // From centres to bumpers: 20 m between centres with half lengths 2.5 and 6 leaves 11.5.
    const float gap = along - size.length - other.halfLength;
    if (gap > range) return {};
    const Vector3 right(forward.z, 0.f, -forward.x);
    if (std::abs(Vector3::Dot(rel, right)) > size.width + other.halfWidth + kSideClearance) return {};
    // Overlap gives 0, because NearestAhead reads a negative distance as nothing found. The speed
    // is the part along `forward`: 0 for a crossing vehicle, negative for an oncoming one.
    return {std::max(0.f, gap), other.speed * Vector3::Dot(Flat(other.forward), forward)};
}

GapAhead TrafficSense::NearestAhead(const void* self, Vector3 position, Vector3 forward,
                                    HalfExtents size, float range, bool countOncoming) {
    forward = Flat(forward).normalized();
    GapAhead nearest;
    // A cheap cut on centre distance; the extra 20 has to cover both half lengths and the sideways
    // offset, or a vehicle within range would be missed.
    const float reach = range + 20.f;
    for (const SeenVehicle& other : Noted()) {
        if (other.owner == self) continue;
        const Vector3 d = other.position - position;
        if (std::abs(d.x) > reach || std::abs(d.z) > reach) continue;
        // Oncoming traffic on the move keeps to its own lane; on a bend the look ahead
        // sweeps across that lane, so only an oncoming vehicle standing in the way counts.
        const bool oncoming = Vector3::Dot(Flat(other.forward), forward) < -0.5f;
        if (oncoming && (!countOncoming || std::abs(other.speed) > kMovingSpeed)) continue;
        const GapAhead gap = Ahead(other, position, forward, size, range);
        if (gap.distance >= 0.f && (nearest.distance < 0.f || gap.distance < nearest.distance))
            nearest = gap;
    }
    return nearest;
}

bool TrafficSense::Occupied(Vector3 point, Vector3 direction, float along) {
    const Vector3 forward = Flat(direction).normalized();
    const Vector3 right(forward.z, 0.f, -forward.x);
    for (const SeenVehicle& v : Noted()) {
        // Centres are compared, not bumpers, and by absolute distance, so `direction` may point
        // either way along the lane.
        const Vector3 d = Flat(v.position - point);
        if (std::abs(Vector3::Dot(d, forward)) < along && std::abs(Vector3::Dot(d, right)) < kLaneHalfWidth)
            return true;
    }
    return false;
}

float TrafficSense::SafeSpeed(float gap, float aheadSpeed, float standoff, float deceleration) {
    const float room = std::max(0.f, gap - standoff);
    const float ahead = std::max(0.f, aheadSpeed);
    // Braking from v to the speed ahead over `room`: a 27 m gap, standoff 2 and deceleration 2
    // behind a standing vehicle give room 25 and speed 10. Inside the standoff only the speed
    // ahead remains.
    return std::sqrt(ahead * ahead + 2.f * deceleration * room);
}

HalfExtents TrafficSense::HalfExtentsOf(const GameObject& vehicle) {
    HalfExtents half{0.f, 0.f};
    const Transform& root = vehicle.transform();
    for (BoxCollider* box : vehicle.GetComponentsInChildren<BoxCollider>(true)) {
        if (box->isTrigger()) continue;
        // Extents count from the root's origin: a box 10 long centred 1 ahead gives a half length
        // of 6. The size is taken in the box's own axes, which suits unscaled boxes aligned with
        // the root.
        const Vector3 centre = root.InverseTransformPoint(box->transform().TransformPoint(box->center()));
        half.length = std::max(half.length, std::abs(centre.z) + box->size().z * 0.5f);
        half.width = std::max(half.width, std::abs(centre.x) + box->size().x * 0.5f);
    }
    // Without a solid box the type's default size stands in.
    if (half.length <= 0.f) return {};
    return half;
}

}  // namespace lintas
