// Mesh asset bookkeeping.
#include "platform/render/mesh.h"

#include "platform/core/log.h"

namespace lintas {

// Geometry enters a mesh through SetData alone, which the constructor also calls, so the
// submeshes, bounds and version change together; data refused at construction leaves an empty mesh
// at version 0.
Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)), id_(NextRenderAssetId()) {
    SetData(std::move(data));
}

Mesh::~Mesh() {
    ReleaseGpuHandles(gpu_);
}

std::shared_ptr<Mesh> Mesh::LoadFromFile(const std::string& path) {
    std::optional<MeshData> data = LoadMeshFile(path);
    if (!data) return nullptr;
    const size_t slash = path.find_last_of('/');
    return std::make_shared<Mesh>(std::move(*data),
                                  slash == std::string::npos ? path : path.substr(slash + 1));
}

bool Mesh::SetData(MeshData data) {
    if (std::string problem = data.Validate(); !problem.empty()) {
        Log::Warning("Mesh " + name_ + ": refused new geometry (" + problem + ")");
        return false;
    }
    // Replaced only after Validate has passed, since the cached submeshes and bounds are derived
    // from data_.
    data_ = std::move(data);
    submeshes_ = data_.submeshesOrWhole();
    bounds_ = data_.ComputeBounds();
    ++version_;
    return true;
}

}  // namespace lintas
