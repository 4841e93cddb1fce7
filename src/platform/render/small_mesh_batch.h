// SmallMeshBatch: small meshes in one material drawn in one call. Props too varied to instance
// (every traffic car model its own body and lamps, a bus's doors, lamps and wipers, walkers'
// limbs) each cost a draw of a few dozen triangles; their triangles are copied here, moved into
// world space, and sent as one set of vertices for this frame. Internal to the render module.
// Depends on mesh.h.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/render/mesh.h"

namespace lintas {

class SmallMeshBatch {
public:
    // Meshes with more vertices than this draw on their own: copying them every frame would
    // cost more than the draw it saves.
    static constexpr int kMaxMeshVertices = 400;
    // Vertices one run of copies (a mesh at all its matrices) may bring.
    static constexpr size_t kMaxRunVertices = 4096;
    // Vertices one batch holds before it is drawn and another begins.
    static constexpr size_t kMaxVertices = 1 << 15;

    // Whether `copies` of the mesh may go in a batch.
    [[nodiscard]] static bool Takes(const Mesh& mesh, size_t copies);

    // Appends the triangles of `range` at each matrix; with `positionsOnly` (shadow casters)
    // the other attributes are left out. False, with nothing added, when it would overflow the
    // batch.
    bool Add(const Mesh& mesh, SubMesh range, std::span<const Matrix4x4> models, bool positionsOnly);
    void Clear();
    [[nodiscard]] bool empty() const { return data_.indices.empty(); }
    [[nodiscard]] const MeshData& geometry() const { return data_; }
    // Copies of meshes in the batch.
    [[nodiscard]] int copies() const { return copies_; }

private:
    MeshData data_;
    int copies_ = 0;
    std::vector<uint32_t> remap_;  // a mesh's vertex to its place in one copy
    std::vector<uint32_t> order_;  // the mesh's vertices one copy takes, in order
};

}  // namespace lintas
