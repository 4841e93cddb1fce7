// Copying small meshes into one world-space vertex set.
#include "platform/render/small_mesh_batch.h"

#include <limits>

namespace lintas {

bool SmallMeshBatch::Takes(const Mesh& mesh, size_t copies) {
    const auto vertices = size_t(mesh.vertexCount());
    return mesh.vertexCount() <= kMaxMeshVertices && copies * vertices <= kMaxRunVertices;
}

void SmallMeshBatch::Clear() {
    data_.positions.clear();
    data_.normals.clear();
    data_.uvs.clear();
    data_.colours.clear();
    data_.indices.clear();
    copies_ = 0;
}

// Attributes a mesh lacks take the values its own draw would give them (the device's
// constant attributes): normals up, uv zero, colour white.
bool SmallMeshBatch::Add(const Mesh& mesh, SubMesh range, std::span<const Matrix4x4> models,
                         bool positionsOnly) {
    const MeshData& d = mesh.data();
    if (size_t(range.indexStart) + range.indexCount > d.indices.size()) return false;
    const std::span<const uint32_t> indices(d.indices.data() + range.indexStart, range.indexCount);
    // Vertices the range uses: the parts of a car body share one vertex list.
    constexpr uint32_t kUnused = std::numeric_limits<uint32_t>::max();
    remap_.assign(d.positions.size(), kUnused);
    uint32_t used = 0;
    for (uint32_t i : indices)
        if (remap_[i] == kUnused) remap_[i] = used++;
    if (data_.positions.size() + size_t(used) * models.size() > kMaxVertices) return false;
    order_.resize(used);
    for (uint32_t v = 0; v < remap_.size(); ++v)
        if (remap_[v] != kUnused) order_[remap_[v]] = v;
    for (const Matrix4x4& model : models) {
        const auto base = uint32_t(data_.positions.size());
        for (uint32_t v : order_) {
            data_.positions.push_back(model.MultiplyPoint3x4(d.positions[v]));
            if (positionsOnly) continue;
            data_.normals.push_back(model.MultiplyVector(d.normals.empty() ? Vector3(0.f, 1.f, 0.f)
                                                                           : d.normals[v]));
            data_.uvs.push_back(d.uvs.empty() ? Vector2(0.f, 0.f) : d.uvs[v]);
            data_.colours.push_back(d.colours.empty() ? VertexColor{} : d.colours[v]);
        }
        for (uint32_t i : indices) data_.indices.push_back(base + remap_[i]);
    }
    copies_ += int(models.size());
    return true;
}

}  // namespace lintas
