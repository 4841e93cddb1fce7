// Bounding sphere of the view slice, then a texel-snapped orthographic box around it.
#include "platform/render/shadow_map.h"

#include <cmath>

namespace lintas {

SunShadow SunShadowMatrix(const ShadowView& view, float shadowDistance, Vector3 sunDirection,
                          int mapSize, float casterReach) {
    // Smallest sphere on the view axis holding the eye and the far corners of the slice.
    const float d = shadowDistance;
    const float h = d * std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float w = h * view.aspect;
    float along = (w * w + h * h + d * d) / (2.f * d);
    float radius = along;
    if (along > d) {
        along = d;
        radius = std::sqrt(w * w + h * h);
    }
    const Vector3 center = view.eye + (view.rotation * Vector3::forward()) * along;

    const Vector3 forward = sunDirection.normalized();
    const Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::LookRotation(forward, up)).inverse();
    Vector3 c = turn.MultiplyPoint3x4(center);
    const float texel = 2.f * radius / float(mapSize > 0 ? mapSize : 1);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Matrix4x4 lightView = Matrix4x4::Translate(-c) * turn;
    const Matrix4x4 box =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, -radius - casterReach, radius);
    return {box * lightView, 1.f / (2.f * radius + casterReach)};
}

}  // namespace lintas
