// Mesh: a MeshData asset shared by renderers (through MeshFilter) with cached bounds and a
// version the device uses to re-upload after a change. Depends on mesh_data.h, gpu_handles.h.
#pragma once

#include <memory>
#include <string>

#include "platform/render/gpu_handles.h"
#include "platform/render/mesh_data.h"

namespace lintas {

class Mesh {
public:
    explicit Mesh(MeshData data = {}, std::string name = "");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // nullptr (logged by the loader) when the file is missing or broken.
    static std::shared_ptr<Mesh> LoadFromFile(const std::string& path);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const MeshData& data() const { return data_; }
    // Invalid data is refused with a log line and the mesh keeps what it had.
    bool SetData(MeshData data);
    const Bounds& bounds() const { return bounds_; }
    int subMeshCount() const { return int(submeshes_.size()); }
    const SubMesh& subMesh(int index) const { return submeshes_[size_t(index)]; }
    int vertexCount() const { return int(data_.positions.size()); }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    GpuHandles& gpu() const { return gpu_; }

private:
    std::string name_;
    MeshData data_;
    std::vector<SubMesh> submeshes_;
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 0;
    mutable GpuHandles gpu_{GpuKind::kMesh};
};

}  // namespace lintas
