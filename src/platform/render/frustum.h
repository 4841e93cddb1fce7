// Frustum: six planes taken from a view-projection matrix, and the box tests culling uses.
// Depends on core/math.h only.
#pragma once

#include "platform/core/math.h"

namespace lintas {

struct Plane {
    Vector3 normal;  // points into the inside half-space
    float distance = 0.f;
    float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

struct Frustum {
    Plane planes[6];  // left, right, bottom, top, near, far

    // Works for any projection whose clip space is OpenGL's (-w..w on every axis), including
    // a mirrored one: the planes are normalised and face inward either way.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane (conservative near corners).
    bool Intersects(const Bounds& box) const;
};

// Metres from a point to the nearest point of a box; 0 inside it.
float DistanceToBox(Vector3 point, const Bounds& box);

// The world box around a local box carried through an affine matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

}  // namespace lintas
