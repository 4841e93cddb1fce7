// Box, sphere and capsule colliders. Sizes are in the object's frame and follow its scale.
// Depends on physics_collider.h.
#pragma once

#include "platform/physics/physics_collider.h"

namespace lintas {

class BoxCollider final : public PhysicsCollider {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);
    BuiltShape BuildShape(Vector3 scale) const override;

private:
    Vector3 size_{1.f, 1.f, 1.f};
};

class SphereCollider final : public PhysicsCollider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    BuiltShape BuildShape(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider final : public PhysicsCollider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included.
    float height() const { return height_; }
    void SetHeight(float height);
    // The long axis: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void SetDirection(int axis);
    BuiltShape BuildShape(Vector3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace lintas
