// Mesh collider (a static triangle mesh, or its convex hull for moving bodies) and the
// heightfield terrain collider. The data is shared by reference and may be large.
// Depends on physics_collider.h and shapes.h.
#pragma once

#include <memory>

#include "platform/physics/physics_collider.h"

namespace lintas {

class MeshCollider final : public PhysicsCollider {
public:
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    // Convex hulls can move with a rigid body; triangle meshes are for static geometry.
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    BuiltShape BuildShape(Vector3 scale) const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

class TerrainCollider final : public PhysicsCollider {
public:
    const std::shared_ptr<const HeightfieldData>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<const HeightfieldData> data);
    BuiltShape BuildShape(Vector3 scale) const override;

private:
    std::shared_ptr<const HeightfieldData> data_;
};

}  // namespace lintas
