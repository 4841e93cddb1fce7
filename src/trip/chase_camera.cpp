// ChaseCamera.
#include "trip/chase_camera.h"

#include <cmath>

#include "platform/core/world.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

// Each LateUpdate looks for a target if it has none, works out a spot behind and above it, then
// jumps or eases there and turns to look at it. Acquire clears placed_, so the first frame on a
// found vehicle jumps. With no tagged vehicle the camera stays put and searches again next frame.
void ChaseCamera::Acquire() {
    GameObject* vehicle = GameObject::FindWithTag("Player");
    if (!vehicle) return;
    target = &vehicle->transform();
    if (const auto* view = vehicle->GetComponent<VehicleManager>()) {
        distance = view->viewDistance;
        height = view->viewHeight;
    }
    placed_ = false;
}

void ChaseCamera::LateUpdate() {
    if (!target) Acquire();
    if (!target) return;
    Vector3 back = target->forward();
    back.y = 0.f;
    // A target pointing straight up or down has no level heading to normalise, so world forward
    // stands in.
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Vector3::forward();
    Vector3 goal = target->position() - back * distance + Vector3::up() * height;
    Vector3 now = transform().position();
    // Keeps the easing independent of frame rate: sharpness 6 over 0.02 s gives 1 - exp(-0.12),
    // about 0.11 of the way.
    float t = 1.f - std::exp(-followSharpness * Time::deltaTime());
    bool jump = !placed_ || (goal - now).magnitude() > snapDistance;
    transform().SetPosition(jump ? goal : Vector3::Lerp(now, goal, t));
    placed_ = true;
    transform().LookAt(target->position() + Vector3::up() * (height * 0.4f));
}

}  // namespace lintas
