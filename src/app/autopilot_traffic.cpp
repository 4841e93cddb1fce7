// The autopilot's look at the traffic ahead, along its own driving line.
#include "app/autopilot_traffic.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "traffic/traffic_sense.h"
#include "traffic/traffic_stop.h"

namespace lintas {

namespace {
constexpr float kStandoff = 5.f;       // metres left to the vehicle ahead when stopped
constexpr float kLineStandoff = 1.5f;  // metres left to a stop line
constexpr float kDeceleration = 2.5f;  // m/s² planned: a loaded bus brakes gently
constexpr float kLookBeyondStopping = 30.f;
// A light that turns red closer than this braking would need is driven through.
constexpr float kHardestStopForLine = 4.5f;
constexpr float kPedalPerSpeed = 0.4f;
constexpr float kNoLimit = 1e6f;
// The band ahead is walked in steps this long, metres: well under a car's length.
constexpr float kBandSample = 2.f;

}  // namespace

GapAhead NearestVehicleOnLine(const void* self, const std::vector<SeenVehicle>& vehicles,
                       const RoadPath& path, float s, HalfExtents size, float range) {
    GapAhead nearest;
    if (path.empty()) return nearest;
    const Vector3 here = Flat(path.PointAt(s));
    for (const SeenVehicle& other : vehicles) {
        if (other.owner == self) continue;
        const Vector3 at = Flat(other.position);
        const float reach = size.length + range + other.halfLength;
        if (std::abs(at.x - here.x) > reach || std::abs(at.z - here.z) > reach) continue;
        // Where on the stretch ahead the other body lies: the nearest sample, then square
        // across the line from there.
        float sampleAt = s, best = 1e30f;
        for (float d = 0.f; d <= reach; d += kBandSample) {
            const float gap = (at - Flat(path.PointAt(s + d))).sqrMagnitude();
            if (gap < best) best = gap, sampleAt = s + d;
        }
        const Vector3 along = path.DirectionAt(sampleAt);
        const Vector3 right(along.z, 0.f, -along.x);
        const Vector3 rel = at - Flat(path.PointAt(sampleAt));
        const float arc = sampleAt + Vector3::Dot(rel, along);
        if (arc <= s) continue;
        if (std::abs(Vector3::Dot(rel, right)) > size.width + other.halfWidth + TrafficSense::kSideClearance)
            continue;
        const float facing = Vector3::Dot(Flat(other.forward).normalized(), along);
        const float gap = arc - s - size.length - other.halfLength;
        if (gap > range) continue;
        if (nearest.distance < 0.f || gap < nearest.distance) nearest = {std::max(0.f, gap), other.speed * facing};
    }
    return nearest;
}

float TrafficAllowedSpeed(const GameObject& player, const RoadPath& path, float s, HalfExtents size,
                          float speed) {
    const Transform& t = player.transform();
    const Vector3 forward = Flat(t.forward()).normalized();
    const float range = speed * speed / (2.f * kDeceleration) + kLookBeyondStopping;
    float allowed = kNoLimit;
    // Also what comes the other way on its line: a car turning across it at a junction, or
    // one that stands in its lane and gives way after a few seconds.
    const GapAhead car = NearestVehicleOnLine(&player, TrafficSense::Vehicles(), path, s, size, range);
    if (car.distance >= 0.f)
        allowed = TrafficSense::SafeSpeed(car.distance, car.speed, kStandoff, kDeceleration);
    const float line = TrafficStop::DistanceAhead(t.position() + forward * size.length, forward, range);
    if (line >= 0.f) {
        const float room = std::max(0.01f, line - kLineStandoff);
        if (speed * speed / (2.f * room) <= kHardestStopForLine)
            allowed = std::min(allowed, TrafficSense::SafeSpeed(line, 0.f, kLineStandoff, kDeceleration));
    }
    return allowed;
}

void YieldToTraffic(float allowed, float speed, DriveCommand& command) {
    if (allowed < kTrafficWaitBelow) {
        // Wait: brake to a stand, then hold it (the pedal would back it up).
        command.pedal = speed > 0.5f ? -1.f : 0.f;
        command.handBrake = speed < 1.f ? 1.f : 0.f;
        return;
    }
    if (speed > allowed) command.pedal = std::min(command.pedal, std::max(-1.f, (allowed - speed) * kPedalPerSpeed));
    else command.pedal = std::min(command.pedal, std::max(0.f, (allowed - speed) * kPedalPerSpeed));
}

}  // namespace lintas
