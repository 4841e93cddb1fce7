// LaneLink: which lanes follow a lane's end, and the curve across to them.
#include "traffic/lane_link.h"

#include <algorithm>
#include <cmath>

namespace lintas::LaneLink {

namespace {
// A turn sharper than this (about 135 degrees) is a U-turn: nobody takes it.
constexpr float kSharpestTurnCos = -0.7f;
// The next lane's start lies ahead of the end, within about 70 degrees of its direction.
constexpr float kAheadCos = 0.3f;
// Spacing of the points across, metres.
constexpr float kAcrossSpacing = 4.f;


// The turn from `end` to `start`, radians, 0 straight on.
float TurnAngle(const LaneMouth& end, const LaneMouth& start) {
    return std::acos(Mathf::Clamp(Vector3::Dot(end.direction, start.direction), -1.f, 1.f));
}

// Length of the handles of a cubic curve that follows a circular arc through a turn of
// `angle` over `chord` metres; a third of the chord for a straight line.
float HandleLength(float chord, float angle) {
    if (angle < 1e-3f) return chord / 3.f;
    const float radius = chord / (2.f * std::sin(angle / 2.f));
    return 4.f / 3.f * std::tan(angle / 4.f) * radius;
}

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

LaneMouth Mouth(const WalkPath& grid, int w, int entry, int towards) {
    const Vector3 at = grid.getNextPoint(w, entry);
    return {at, Flat(grid.getNextPoint(w, towards) - at).normalized()};
}
}  // namespace

bool Links(const LaneMouth& end, const LaneMouth& start) {
    const Vector3 gap = Flat(start.position - end.position);
    const float distance = gap.magnitude();
    if (distance > kReach) return false;
    if (Vector3::Dot(end.direction, start.direction) < kSharpestTurnCos) return false;
    if (distance < 1e-3f) return true;
    // Ahead of the car, and entered from behind its start: the lane beside, coming back, is
    // neither.
    return Vector3::Dot(gap, end.direction) > kAheadCos * distance && Vector3::Dot(gap, start.direction) > 0.f;
}

std::vector<Vector3> Across(const LaneMouth& end, const LaneMouth& start) {
    const float chord = Flat(start.position - end.position).magnitude();
    const float handle = HandleLength(chord, TurnAngle(end, start));
    const Vector3 p1 = end.position + end.direction * handle;
    const Vector3 p2 = start.position - start.direction * handle;
    // The arc is a little longer than the chord; the handles bound it from above.
    const float length = std::max(chord, 0.5f * (chord + 2.f * handle + Flat(p2 - p1).magnitude()));
    const int segments = std::max(1, static_cast<int>(std::lround(length / kAcrossSpacing)));
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(segments - 1));
    for (int i = 1; i < segments; ++i)
        points.push_back(Bezier(end.position, p1, p2, start.position, static_cast<float>(i) / static_cast<float>(segments)));
    return points;
}

float SpeedAcross(const LaneMouth& end, const LaneMouth& start) {
    const float angle = TurnAngle(end, start);
    const float chord = Flat(start.position - end.position).magnitude();
    if (angle < 1e-3f) return kTopSpeed;
    const float radius = chord / (2.f * std::sin(angle / 2.f));
    return std::min(kTopSpeed, std::sqrt(kTurnGrip * radius));
}

LaneMouth StartOf(const WalkPath& grid, int w) {
    const int last = grid.getPointsTotal(w) - 2;
    return WalkPath::LaneRunsForward(grid.direction, w) ? Mouth(grid, w, 1, 2) : Mouth(grid, w, last, last - 1);
}

LaneMouth EndOf(const WalkPath& grid, int w) {
    const int last = grid.getPointsTotal(w) - 2;
    LaneMouth end = WalkPath::LaneRunsForward(grid.direction, w) ? Mouth(grid, w, last, last - 1) : Mouth(grid, w, 1, 2);
    end.direction = -end.direction;  // looked back from the end: turned round to face on
    return end;
}

std::vector<WayOn> WaysOn(const WalkPath& from, int w, const std::vector<WalkPath*>& lanes) {
    std::vector<WayOn> ways;
    if (!from.built()) return ways;
    const LaneMouth end = EndOf(from, w);
    for (WalkPath* lane : lanes) {
        if (!lane->built() || lane->loopPath || lane->getPointsTotal(0) - 2 < 2) continue;
        for (int next = 0; next < lane->numberOfWays; ++next) {
            if (lane == &from && next == w) continue;
            const LaneMouth start = StartOf(*lane, next);
            if (!Links(end, start)) continue;
            WayOn way;
            way.lane = lane;
            way.w = next;
            way.forward = WalkPath::LaneRunsForward(lane->direction, next);
            way.across = Across(end, start);
            way.speed = SpeedAcross(end, start);
            ways.push_back(std::move(way));
        }
    }
    return ways;
}

}  // namespace lintas::LaneLink
