// Curvature is read as the change of heading over a short stretch either side of a point,
// so a polyline's corner counts as the bend a vehicle actually drives round it.
#include "app/careful_speed.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/vehicle_controller.h"

namespace lintas {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kGripShare = 0.3f;       // of the tyres' sideways grip
constexpr float kStabilityShare = 0.35f; // of the static stability factor
constexpr float kHalfBend = 10.f;        // metres either side of a point for its curvature
constexpr float kSampleStep = 5.f;
constexpr float kSteepDescent = 0.03f;
constexpr float kDescentSlowing = 5.f;   // fraction of cruise per unit of grade past steep
constexpr float kSlowestDescent = 0.6f;  // of cruise

}  // namespace

float CarefulLateralLimit(const VehicleController* controller, float halfTrack) {
    if (!controller) return kGravity * kGripShare;
    const VehicleSettings& s = controller->settings();
    // The body rides about half its travel above the wheels' lowest reach.
    const float comHeight = s.centerOfMass.y + 0.5f * s.wheel.suspensionDistance;
    const float stability = comHeight > 0.f && halfTrack > 0.f ? halfTrack / comHeight : 1.f;
    return kGravity * std::min(kGripShare * s.wheel.sidewaysGrip, kStabilityShare * stability);
}

float CurveSpeed(const RoadPath& path, float s, float lateral, float braking, float horizon) {
    float limit = Mathf::Infinity;
    for (float d = 0.f; d <= horizon; d += kSampleStep) {
        const float at = s + d;
        if (at >= path.length()) break;
        const float turn = Vector3::Angle(path.DirectionAt(at - kHalfBend),
                                          path.DirectionAt(at + kHalfBend)) *
                           Mathf::Deg2Rad;
        if (turn < 1e-3f) continue;
        const float curvature = turn / (2.f * kHalfBend);
        limit = std::min(limit, ApproachSpeed(d, std::sqrt(lateral / curvature), braking));
    }
    return limit;
}

float ApproachSpeed(float distance, float slow, float braking) {
    return std::sqrt(slow * slow + 2.f * braking * std::max(distance, 0.f));
}

float GradeSpeed(float grade, float cruise) {
    const float steep = -grade - kSteepDescent;
    if (steep <= 0.f) return cruise;
    return cruise * std::max(kSlowestDescent, 1.f - kDescentSlowing * steep);
}

float DistanceToNext(const std::vector<float>& arcs, float s) {
    float best = -1.f;
    for (float a : arcs)
        if (a >= s && (best < 0.f || a - s < best)) best = a - s;
    return best;
}

}  // namespace lintas
