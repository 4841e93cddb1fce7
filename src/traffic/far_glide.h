// FarGlide: how a traffic car far from the player moves. Out there nobody can see its wheels
// work or meet it, so its body leaves the physics and it glides along its lane towards the
// cursor's target at the speed its driver allows, easing up to speed and turning smoothly.
// Only close to the player does a car drive on its wheels; it then starts with the speed it
// glided at. The switch has a margin, so a car at the edge does not flip back and forth.
// Depends on core and physics (WheelCollider).
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace lintas {

class Transform;
class WheelCollider;

struct FarGlide {
    // Farther than this from the player a car glides; nearer than kNear it drives again.
    static constexpr float kFar = 80.f;
    static constexpr float kNear = 65.f;

    // Whether a car at `distance` from the player glides, given whether it glided so far.
    [[nodiscard]] static bool Glides(bool gliding, float distance) {
        return gliding ? distance > kNear : distance > kFar;
    }

    // One step of `dt` seconds towards `target`, at most `allowed` m/s; updates `speed`.
    static void Step(Transform& car, Vector3 target, float allowed, float dt, float& speed);

    // Height of a car's origin above level ground once it has settled on its wheels: their
    // springs each carry a share of its weight of `mass` kg.
    [[nodiscard]] static float SettledHeight(const Transform& car, const std::vector<WheelCollider*>& wheels,
                                             float mass);
};

}  // namespace lintas
