// Viewport and line-of-sight tests against the main camera.
#include "traffic/traffic_sight.h"

#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace lintas {

namespace {
// A point this far outside the viewport's edges still counts as seen.
constexpr float kViewMargin = 0.1f;
// Lines of sight are drawn to this height above a point on the road (a car's roof).
constexpr float kRoofHeight = 1.5f;
}  // namespace

bool InCameraView(Vector3 point) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 v = camera->WorldToViewportPoint(point);
    return v.z > 0.f && v.z < camera->farClipPlane() && v.x > -kViewMargin && v.x < 1.f + kViewMargin &&
           v.y > -kViewMargin && v.y < 1.f + kViewMargin;
}

bool InLineOfSight(Vector3 point) {
    const Camera* camera = Camera::main();
    // Behind a hill or a building it is out of sight.
    return camera && !Physics::Linecast(camera->transform().position(), point + Vector3(0.f, kRoofHeight, 0.f));
}

}  // namespace lintas
