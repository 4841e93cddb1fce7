// The autopilot's look at the traffic ahead.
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

}  // namespace

float TrafficAllowedSpeed(const GameObject& player, HalfExtents size, float speed) {
    const Transform& t = player.transform();
    const Vector3 forward = Flat(t.forward()).normalized();
    const float range = speed * speed / (2.f * kDeceleration) + kLookBeyondStopping;
    float allowed = kNoLimit;
    // Also what comes the other way in its lane: that gives way after a few seconds.
    const GapAhead car = TrafficSense::NearestAhead(&player, t.position(), forward, size, range, true);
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
    if (allowed < 0.5f) {
        // Wait: brake to a stand, then hold it (the pedal would back it up).
        command.pedal = speed > 0.5f ? -1.f : 0.f;
        command.handBrake = speed < 1.f ? 1.f : 0.f;
        return;
    }
    if (speed > allowed) command.pedal = std::min(command.pedal, std::max(-1.f, (allowed - speed) * kPedalPerSpeed));
    else command.pedal = std::min(command.pedal, std::max(0.f, (allowed - speed) * kPedalPerSpeed));
}

}  // namespace lintas
