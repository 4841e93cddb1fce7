// Mesh and terrain collider shapes; bad data is logged and leaves the collider empty.
#include "platform/physics/mesh_colliders.h"

#include "platform/core/log.h"

namespace lintas {

// Builds Bullet collision shapes from shared mesh or height data. The setters store their value
// and then call OnShapeChanged, and BuildShape works from what is stored; without data it returns
// an empty shape and logs nothing.
void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    OnShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    OnShapeChanged();
}

BuiltShape MeshCollider::BuildShape(Vector3 scale) const {
    if (!mesh_) return {};
    BuiltShape out = convex_ ? BuildConvexHull(*mesh_) : BuildTriangleMesh(*mesh_);
    if (!out) {
        Log::Warning("MeshCollider on '" + name() + "': mesh has no usable triangles");
        return out;
    }
    out.shape->setLocalScaling(ToBullet(scale));
    // Scaling the shape does not move its offset, so the centre is scaled here: a centre at y = 1
    // with scale 2 sits at 2.
    out.offset.setOrigin(ToBullet(Vector3::Scale(center(), scale)));
    return out;
}

void TerrainCollider::SetTerrainData(std::shared_ptr<const HeightfieldData> data) {
    data_ = std::move(data);
    OnShapeChanged();
}

// The scale is ignored: the terrain's extent comes from its data alone.
BuiltShape TerrainCollider::BuildShape(Vector3) const {
    if (!data_) return {};
    BuiltShape out = BuildHeightfield(*data_);
    if (!out) Log::Warning("TerrainCollider on '" + name() + "': height samples do not fit");
    return out;
}

}  // namespace lintas
