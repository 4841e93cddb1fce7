// Primitive shapes for the box, sphere and capsule colliders.
#include "platform/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

namespace lintas {
namespace {

// Builds Bullet boxes, spheres and capsules from sizes in the object's frame. The setters store a
// value and call OnShapeChanged; BuildShape takes the object's scale and returns a shape with its
// offset. Sizes go through absolute values, so mirroring an object does not turn them negative. A
// zero size returns a result with no shape set.
Vector3 AbsScale(Vector3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The scale keeps its sign here, so the centre follows a mirrored axis: centre x 2 under scale -3
// lands at -6.
void Centre(BuiltShape& out, Vector3 center, Vector3 scale) {
    out.offset.setOrigin(ToBullet(Vector3::Scale(center, scale)));
}

}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    OnShapeChanged();
}

BuiltShape BoxCollider::BuildShape(Vector3 scale) const {
    BuiltShape out;
    // btBoxShape takes half extents: size 2 under scale -3 gives 3.
    const Vector3 half = Vector3::Scale(AbsScale(size_), AbsScale(scale)) * 0.5f;
    if (half.x <= 0.f || half.y <= 0.f || half.z <= 0.f) return out;
    out.shape = std::make_unique<btBoxShape>(ToBullet(half));
    Centre(out, center(), scale);
    return out;
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    OnShapeChanged();
}

BuiltShape SphereCollider::BuildShape(Vector3 scale) const {
    BuiltShape out;
    const Vector3 s = AbsScale(scale);
    // The largest axis wins, as a sphere can't stretch: radius 0.5 under scale (1, 2, 4) gives 2.
    const float r = std::fabs(radius_) * std::max({s.x, s.y, s.z});
    if (r <= 0.f) return out;
    out.shape = std::make_unique<btSphereShape>(r);
    Centre(out, center(), scale);
    return out;
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    OnShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    OnShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    OnShapeChanged();
}

BuiltShape CapsuleCollider::BuildShape(Vector3 scale) const {
    BuiltShape out;
    const Vector3 s = AbsScale(scale);
    const float along = s[direction_];
    const float across = direction_ == 0   ? std::max(s.y, s.z)
                         : direction_ == 1 ? std::max(s.x, s.z)
                                           : std::max(s.x, s.y);
    const float r = std::fabs(radius_) * across;
    if (r <= 0.f) return out;
    // A capsule shorter than its caps is a sphere.
    const float straight = std::max(0.f, std::fabs(height_) * along - 2.f * r);
    // Bullet's second argument is the distance between the cap centres: radius 0.5 and height 2 at
    // scale 1 pass 1.
    if (direction_ == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
    } else if (direction_ == 2) {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    } else {
        out.shape = std::make_unique<btCapsuleShape>(r, straight);
    }
    Centre(out, center(), scale);
    return out;
}

}  // namespace lintas
