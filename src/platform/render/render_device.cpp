// Bind tracking shared by every device, and the active-device chain used for GPU releases.
#include "platform/render/render_device.h"

#include <atomic>

namespace lintas {
namespace {

RenderDevice* active_device = nullptr;
std::atomic<uint64_t> next_asset_id{1};

}  // namespace

uint64_t NextRenderAssetId() {
    return next_asset_id.fetch_add(1, std::memory_order_relaxed);
}

void ReleaseGpuHandles(GpuHandles& handles) {
    if (handles.empty()) return;
    if (active_device && active_device->id() == handles.device) active_device->Release(handles);
    handles = GpuHandles{handles.kind};
}

void ClaimGpuHandles(GpuHandles& handles, uint64_t device) {
    if (handles.device == device) return;
    handles = GpuHandles{handles.kind};
    handles.device = device;
}

RenderDevice::RenderDevice() : id_(NextRenderAssetId()), previous_(active_device) {
    active_device = this;
}

RenderDevice::~RenderDevice() {
    if (active_device == this) active_device = previous_;
}

RenderDevice* RenderDevice::active() {
    return active_device;
}

void RenderDevice::ForgetBindings() {
    boundShader_ = nullptr;
    boundMaterial_ = 0;
    boundMesh_ = 0;
}

void RenderDevice::BindTarget(RenderTexture* target, int width, int height) {
    ++stats_.targetBinds;
    OnBindTarget(target, width, height);
}

void RenderDevice::BeginCamera(const CameraUniforms& uniforms) {
    ForgetBindings();
    OnBeginCamera(uniforms);
}

void RenderDevice::Draw(const Mesh& mesh, int subMesh, const Material& material,
                        const Matrix4x4& model) {
    if (subMesh < 0 || subMesh >= mesh.subMeshCount()) return;
    const Shader& shader = *material.shader();
    if (&shader != boundShader_) {
        OnBindProgram(shader);
        boundShader_ = &shader;
        boundMaterial_ = 0;  // a new program has none of the material's uniforms yet
        ++stats_.programBinds;
    }
    if (material.id() != boundMaterial_) {
        OnBindMaterial(material);
        boundMaterial_ = material.id();
        ++stats_.materialBinds;
    }
    if (mesh.id() != boundMesh_) {
        OnBindMesh(mesh);
        boundMesh_ = mesh.id();
        ++stats_.meshBinds;
    }
    const SubMesh& sub = mesh.subMesh(subMesh);
    OnDraw(mesh, sub, model);
    ++stats_.drawCalls;
    stats_.triangles += sub.indexCount / 3;
}

}  // namespace lintas
