// Bind tracking shared by every device, and the list of live devices GPU releases go to.
#include "platform/render/render_device.h"

#include <atomic>
#include <vector>

namespace lintas {
namespace {

// Live devices; they may die in any order (a headless one replaced by a GPU one).
std::vector<RenderDevice*>& LiveDevices() {
    static std::vector<RenderDevice*> devices;
    return devices;
}
// Starts at 1, which leaves 0 free to mean "nothing bound" in boundMaterial_ and boundMesh_.
std::atomic<uint64_t> next_asset_id{1};

}  // namespace

uint64_t NextRenderAssetId() {
    // Relaxed order is enough: callers need only distinct numbers, and no other data is published
    // through the counter.
    return next_asset_id.fetch_add(1, std::memory_order_relaxed);
}

// GPU names mean something only to the device that made them, so the release goes to the device
// with the matching id. If that device is gone, nothing is released and the handles are just
// reset, keeping their kind.
void ReleaseGpuHandles(GpuHandles& handles) {
    if (handles.empty()) return;
    for (RenderDevice* device : LiveDevices())
        if (device->id() == handles.device) device->Release(handles);
    handles = GpuHandles{handles.kind};
}

// Names from another device are forgotten, not released, since this device could have unrelated
// objects under the same numbers. The reset must come before the id is set, as it replaces the
// whole struct.
void ClaimGpuHandles(GpuHandles& handles, uint64_t device) {
    if (handles.device == device) return;
    handles = GpuHandles{handles.kind};
    handles.device = device;
}

RenderDevice::RenderDevice() : id_(NextRenderAssetId()) {
    LiveDevices().push_back(this);
}

RenderDevice::~RenderDevice() {
    std::erase(LiveDevices(), this);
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
    // Makes the first draw of each camera bind everything again, even when it uses the material
    // the last camera ended with.
    ForgetBindings();
    OnBeginCamera(uniforms);
}

void RenderDevice::DrawSky(const Material& material) {
    OnDrawSky(material);
    ForgetBindings();
}

// Shaders are compared by address and materials by id. Drawing materials A, A, B that share one
// shader costs one program bind and two material binds.
void RenderDevice::BindMaterial(const Material& material) {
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
}

void RenderDevice::Draw(const Mesh& mesh, int subMesh, const Material& material,
                        std::span<const Matrix4x4> models) {
    // Returns before any bind, so a skipped draw changes neither the tracking nor the counts.
    if (subMesh < 0 || subMesh >= mesh.subMeshCount() || models.empty()) return;
    BindMaterial(material);
    if (mesh.id() != boundMesh_) {
        OnBindMesh(mesh);
        boundMesh_ = mesh.id();
        ++stats_.meshBinds;
    }
    const SubMesh& sub = mesh.subMesh(subMesh);
    OnDraw(mesh, sub, models);
    ++stats_.drawCalls;
    stats_.instances += int(models.size());
    // A submesh of 36 indices at 10 models counts 36 / 3 * 10 = 120 triangles.
    stats_.triangles += long(sub.indexCount / 3) * long(models.size());
}

void RenderDevice::DrawWorldGeometry(const MeshData& geometry, const Material& material,
                                     int copies) {
    if (geometry.indices.empty()) return;
    BindMaterial(material);
    OnDrawWorldGeometry(geometry);
    boundMesh_ = 0;  // the geometry had arrays of its own bound
    ++stats_.drawCalls;
    stats_.instances += copies;
    // Not multiplied by `copies`: the indices already contain every copy.
    stats_.triangles += long(geometry.indices.size() / 3);
}

void RenderDevice::DrawShadowGeometry(const MeshData& geometry) {
    if (geometry.indices.empty()) return;
    OnDrawShadowGeometry(geometry);
    ++stats_.shadowDrawCalls;
    stats_.shadowTriangles += long(geometry.indices.size() / 3);
}

// All or nothing: the missing bytes of the mesh and its textures are summed before anything is
// sent. With a budget of 1000 and 600 sent, 500 missing bytes give 1100 and are put off; with
// nothing sent yet, even 5000 go.
bool RenderDevice::MakeResident(const Mesh& mesh,
                                std::span<const std::shared_ptr<Material>> materials) {
    auto eachTexture = [&materials](auto&& visit) {
        for (const auto& material : materials)
            if (material)
                for (const Texture* t : {material->block().mainTexture, material->block().emissionMap})
                    if (t) visit(*t);
    };
    long long missing = MissingBytes(mesh);
    eachTexture([&](const Texture& t) { missing += MissingBytes(t); });
    if (missing == 0) return true;
    // Both the sent bytes and the budget are cleared by ResetStats, so a frame's budget has to be
    // set after that call.
    const long long sent = stats_.textureBytes + stats_.bufferBytes;
    if (uploadBudget_ > 0 && sent > 0 && sent + missing > uploadBudget_) return false;
    if (MissingBytes(mesh) > 0) Upload(mesh);
    eachTexture([&](const Texture& t) {
        // Tested again because two materials may share a texture; the second visit finds it
        // already sent.
        if (MissingBytes(t) > 0) Upload(t);
    });
    return true;
}

void RenderDevice::DrawShadowCasters(const Mesh& mesh, SubMesh range,
                                     std::span<const Matrix4x4> models) {
    // The size_t cast makes the sum in a wide type, so a large start and count cannot overflow
    // before the comparison with the index array.
    if (models.empty() || range.indexCount == 0 ||
        size_t(range.indexStart) + range.indexCount > mesh.data().indices.size())
        return;
    OnDrawShadowCasters(mesh, range, models);
    ++stats_.shadowDrawCalls;
    stats_.shadowTriangles += long(range.indexCount / 3) * long(models.size());
}

}  // namespace lintas
