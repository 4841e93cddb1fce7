// Collision shapes built from plain data: triangle meshes (static BVH or convex hull) and
// heightfields, with the buffers Bullet reads kept alive beside the shape.
// Depends on Bullet and core/math.h.
#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/core/math.h"

namespace lintas {

// Triangles as a vertex list and three indices per triangle.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    [[nodiscard]] int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Indices in range and a whole number of triangles.
    [[nodiscard]] bool IsValid() const;
};

// Heights in metres, row-major: sample (x, z) at heights[z * resolutionX + x].
// Sample spacing is size.x / (resolutionX - 1) and size.z / (resolutionZ - 1); the corner
// sample (0, 0) sits at the object's origin.
struct HeightfieldData {
    int resolutionX = 0;
    int resolutionZ = 0;
    Vector3 size{1.f, 1.f, 1.f};  // y is unused: heights are metres already
    std::vector<float> heights;

    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] float minHeight() const;
    [[nodiscard]] float maxHeight() const;
};

// A shape and whatever it reads from. The offset places the shape in its object's frame.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btVector3> points;
    std::vector<int> indices;
    std::vector<float> heights;

    explicit operator bool() const { return shape != nullptr; }
};

// Null shape on invalid or empty data (the caller logs what it was building).
BuiltShape BuildTriangleMesh(const CollisionMesh& mesh);
BuiltShape BuildConvexHull(const CollisionMesh& mesh);
BuiltShape BuildHeightfield(const HeightfieldData& data);

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace lintas
