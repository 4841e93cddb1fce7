// Plane extraction (rows of the clip matrix added and subtracted) and the centre-extents test.
#include "platform/render/frustum.h"

#include <cmath>

namespace lintas {
namespace {

// Builds six inward planes from a matrix and tests boxes by centre and half-extents rather than by
// eight corners. FromMatrix passes each plane through MakePlane, which divides by the normal's
// length so that signed distances come out in world units. Intersects needs its box in the same
// space as those planes, and TransformBounds carries a local box there.
Plane MakePlane(Vector4 v) {
    const Vector3 n(v.x, v.y, v.z);
    const float length = n.magnitude();
    if (length <= 0.f) return {Vector3::zero(), 1.f};  // degenerate: never rejects
    return {n / length, v.w / length};
}

}  // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    Frustum f;
    // Inside means -w <= x <= w, so w + x >= 0 gives the left plane and w - x >= 0 the right.
    f.planes[0] = MakePlane(r3 + r0);
    f.planes[1] = MakePlane(r3 - r0);
    f.planes[2] = MakePlane(r3 + r1);
    f.planes[3] = MakePlane(r3 - r1);
    f.planes[4] = MakePlane(r3 + r2);
    f.planes[5] = MakePlane(r3 - r2);
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // The box's half-size along the normal: for normal (0.6, 0.8, 0) and extents (1, 1, 1) it
        // is 1.4, so a centre at -1.3 stays and one at -1.5 is rejected.
        const float reach = std::fabs(p.normal.x) * box.extents.x +
                            std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        if (p.SignedDistance(box.center) < -reach) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    out.extents = {std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                   std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                   std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
    return out;
}

float DistanceToBox(Vector3 point, const Bounds& box) {
    const Vector3 d =
        Vector3::Max(Vector3::zero(), Vector3(std::fabs(point.x - box.center.x) - box.extents.x,
                                              std::fabs(point.y - box.center.y) - box.extents.y,
                                              std::fabs(point.z - box.center.z) - box.extents.z));
    return d.magnitude();
}

}  // namespace lintas
