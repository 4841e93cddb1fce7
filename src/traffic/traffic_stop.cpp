// TrafficStop: the active stop lines and the distance to the next one ahead.
#include "traffic/traffic_stop.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace lintas {

namespace {
// Heading within about 45 degrees of the line's approach direction.
constexpr float kFacingCos = 0.7f;

std::vector<TrafficStop*>& Lines() {
    static std::vector<TrafficStop*> lines;
    return lines;
}

}  // namespace

const std::vector<TrafficStop*>& TrafficStop::Active() { return Lines(); }

// A world torn down without disabling its objects leaves no stale line behind.
TrafficStop::~TrafficStop() { std::erase(Lines(), this); }

void TrafficStop::OnEnable() { Lines().push_back(this); }

void TrafficStop::OnDisable() { std::erase(Lines(), this); }

float TrafficStop::DistanceAhead(Vector3 point, Vector3 heading, float range) {
    float nearest = -1.f;
    for (const TrafficStop* line : Lines()) {
        const float d = line->DistanceFrom(point, heading, range);
        if (d >= 0.f && (nearest < 0.f || d < nearest)) nearest = d;
    }
    return nearest;
}

float TrafficStop::DistanceFrom(Vector3 point, Vector3 heading, float range) const {
    const Transform& t = transform();
    const Vector3 along = Flat(t.forward()).normalized();
    const Vector3 flatHeading = Flat(heading).normalized();
    const float facing = Vector3::Dot(flatHeading, along);
    float sign = 1.f;
    if (facing < kFacingCos) {
        if (!bothWays || facing > -kFacingCos) return -1.f;
        sign = -1.f;  // the other way through
    }
    const Vector3 right = Flat(t.right()).normalized();
    const Vector3 line = t.position() - along * (sign * setBack) + right * laneOffset;
    const Vector3 rel = Flat(line - point);
    const float ahead = Vector3::Dot(rel, along * sign);
    if (ahead < 0.f || ahead > range) return -1.f;
    const float lateral = Vector3::Dot(rel, right);
    return std::abs(lateral) <= halfWidth ? ahead : -1.f;
}

}  // namespace lintas
