// FarGlide: one gliding step along the lane.
#include "traffic/far_glide.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {

namespace {
constexpr float kPullAway = 3.5f;  // m/s², what a traffic car on its wheels pulls away at
constexpr float kTurnRate = 4.f;   // of the remaining turn per second
constexpr float kGravity = 9.81f;
}  // namespace

void FarGlide::Step(Transform& car, Vector3 target, float allowed, float dt, float& speed) {
    // Slowing is at once: `allowed` already falls off gently as the gap ahead closes.
    speed = std::max(0.f, std::min(allowed, speed + kPullAway * dt));
    const Vector3 position = car.position();
    const Vector3 way = target - position;
    const float distance = way.magnitude();
    if (distance <= 1e-3f) return;
    const Vector3 next = position + way * std::min(1.f, speed * dt / distance);
    Quaternion rotation = car.rotation();
    if (Vector3(way.x, 0.f, way.z).magnitude() > 0.05f)
        rotation = Quaternion::Slerp(rotation, Quaternion::LookRotation(way), std::min(1.f, kTurnRate * dt));
    car.SetPositionAndRotation(next, rotation);
}

float FarGlide::SettledHeight(const Transform& car, const std::vector<WheelCollider*>& wheels, float mass) {
    if (wheels.empty()) return 0.f;
    const float load = mass * kGravity / static_cast<float>(wheels.size());
    float sum = 0.f;
    for (const WheelCollider* wheel : wheels) {
        const WheelSettings& s = wheel->settings;
        const float sag = s.spring > 0.f ? std::min(s.suspensionDistance, load / s.spring) : s.suspensionDistance;
        const float mount = car.InverseTransformPoint(wheel->transform().TransformPoint(wheel->center)).y;
        // The tyre touches the ground its radius and the sprung travel below the mount.
        sum += s.suspensionDistance - sag + s.radius - mount;
    }
    return sum / static_cast<float>(wheels.size());
}

}  // namespace lintas
