// Mesh and heightfield shape builders.
#include "platform/physics/shapes.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

namespace lintas {

// Checks mesh and height data and turns it into Bullet shapes: an exact triangle mesh, a convex
// hull or a heightfield. Each builder returns a BuiltShape whose shape stays unset when the input
// is unusable. Triangle meshes and heightfields read their data through pointers, so the result
// carries its own copies, filled before the shape is made.
bool CollisionMesh::IsValid() const {
    if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) return false;
    const int count = static_cast<int>(vertices.size());
    return std::all_of(triangles.begin(), triangles.end(),
                       [count](int i) { return i >= 0 && i < count; });
}

bool HeightfieldData::IsValid() const {
    // Two samples per side are the least that form a cell, and BuildHeightfield divides by the
    // resolution minus one.
    return resolutionX >= 2 && resolutionZ >= 2 && size.x > 0.f && size.z > 0.f &&
           heights.size() == static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ);
}

float HeightfieldData::minHeight() const {
    return heights.empty() ? 0.f : *std::min_element(heights.begin(), heights.end());
}

float HeightfieldData::maxHeight() const {
    return heights.empty() ? 0.f : *std::max_element(heights.begin(), heights.end());
}

BuiltShape BuildTriangleMesh(const CollisionMesh& mesh) {
    BuiltShape out;
    if (!mesh.IsValid()) return out;
    out.points.reserve(mesh.vertices.size());
    for (Vector3 v : mesh.vertices) out.points.push_back(ToBullet(v));
    out.indices = mesh.triangles;
    btIndexedMesh part;
    part.m_numTriangles = mesh.triangleCount();
    // Bullet keeps these pointers and copies nothing, so indices and points must not be resized or
    // freed while the shape is in use.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(out.points.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.points.data());
    part.m_vertexStride = sizeof(btVector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    out.meshInterface->addIndexedMesh(part, PHY_INTEGER);
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
    return out;
}

BuiltShape BuildConvexHull(const CollisionMesh& mesh) {
    BuiltShape out;
    // A solid needs at least four points. The triangles are not read, so a mesh with bad indices
    // can still give a hull.
    if (mesh.vertices.size() < 4) return out;
    auto hull = std::make_unique<btConvexHullShape>();
    // false puts off the bounds update for each point; recalcLocalAabb then does it once.
    for (Vector3 v : mesh.vertices) hull->addPoint(ToBullet(v), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    out.shape = std::move(hull);
    return out;
}

BuiltShape BuildHeightfield(const HeightfieldData& data) {
    BuiltShape out;
    if (!data.IsValid()) return out;
    out.heights = data.heights;
    const float lo = data.minHeight();
    // Gives flat ground some thickness: heights all at 5 get bounds 5 to 5.01.
    const float hi = std::max(data.maxHeight(), lo + 0.01f);
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        data.resolutionX, data.resolutionZ, out.heights.data(), 1.f, lo, hi, 1, PHY_FLOAT, false);
    // Samples sit on the cell corners, so 5 samples over 100 units are 25 apart.
    const float dx = data.size.x / static_cast<float>(data.resolutionX - 1);
    const float dz = data.size.z / static_cast<float>(data.resolutionZ - 1);
    shape->setLocalScaling(btVector3(dx, 1.f, dz));
    shape->buildAccelerator();
    // Bullet centres the field on its bounds; move it so sample (0, 0) sits at the origin.
    out.offset.setOrigin(btVector3(data.size.x * 0.5f, (lo + hi) * 0.5f, data.size.z * 0.5f));
    out.shape = std::move(shape);
    return out;
}

}  // namespace lintas
