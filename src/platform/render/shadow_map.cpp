// Bounding sphere of the view slice, then a texel-snapped orthographic box around it.
#include "platform/render/shadow_map.h"

#include <cmath>

namespace lintas {
namespace {

Vector3 LightUp(Vector3 along) {
    return std::fabs(along.y) > 0.99f ? Vector3::forward() : Vector3::up();
}

}  // namespace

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
    const Vector3 up = LightUp(forward);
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

// The slice is the pyramid from the eye to the far corners at the shadow distance; it holds
// every point nearer than that distance that the camera sees.
ShadowReceivers::ShadowReceivers(const ShadowView& view, float shadowDistance, Vector3 sunDirection)
    : along_(sunDirection.normalized()) {
    across_ = Vector3::Cross(LightUp(along_), along_).normalized();
    up_ = Vector3::Cross(along_, across_);
    const float d = shadowDistance;
    const float h = d * std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float w = h * view.aspect;
    auto inLight = [this](Vector3 p) {
        return Vector3(Vector3::Dot(p, across_), Vector3::Dot(p, up_), Vector3::Dot(p, along_));
    };
    min_ = max_ = inLight(view.eye);
    for (const float x : {-w, w})
        for (const float y : {-h, h}) {
            const Vector3 corner = inLight(view.eye + view.rotation * Vector3(x, y, d));
            min_ = Vector3::Min(min_, corner);
            max_ = Vector3::Max(max_, corner);
        }
}

bool ShadowReceivers::MayShade(const Bounds& caster) const {
    const Vector3 c(Vector3::Dot(caster.center, across_), Vector3::Dot(caster.center, up_),
                    Vector3::Dot(caster.center, along_));
    const Vector3 e = caster.extents;
    auto reach = [&e](Vector3 axis) {
        return std::fabs(axis.x) * e.x + std::fabs(axis.y) * e.y + std::fabs(axis.z) * e.z;
    };
    const float x = reach(across_), y = reach(up_), z = reach(along_);
    return c.x + x >= min_.x && c.x - x <= max_.x && c.y + y >= min_.y && c.y - y <= max_.y &&
           c.z - z <= max_.z;
}

}  // namespace lintas
