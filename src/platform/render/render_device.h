// RenderDevice: what the renderer asks of a GPU. The base class skips redundant program,
// material and mesh binds and counts what it did (the numbers show how well sorting batched
// a frame); GlDevice does the work with OpenGL, NullDevice does nothing so the same pipeline
// runs headless. Depends on the asset headers and Dear ImGui's draw-data types.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

struct ImDrawData;

namespace lintas {

enum class FogMode { kLinear = 1, kExponential = 2, kExponentialSquared = 3 };

// A point or spot light as the shaders see it.
struct LocalLight {
    Vector3 position;
    Vector3 direction;  // spot lights: where the cone points
    Color color;        // already scaled by intensity
    float range = 10.f;
    float spotCosine = -2.f;  // cosine of the cone's half angle; below -1 for a point light
};

inline constexpr int kMaxLocalLights = 4;

// Everything one camera's draws share.
struct CameraUniforms {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    Vector3 sunDirection{0.f, -1.f, 0.f};  // direction the light travels
    Color sunColor = Color::white();
    float sunIntensity = 1.f;
    Color ambient{0.2f, 0.2f, 0.2f, 1.f};
    bool fog = false;
    FogMode fogMode = FogMode::kExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogDensity = 0.01f, fogStart = 0.f, fogEnd = 300.f;
    bool shadows = false;    // the sun's shadow map from this frame's shadow pass applies
    Matrix4x4 shadowMatrix;  // world to the shadow map's clip space
    float shadowBias = 0.f;  // map depth units
    float shadowDistance = 0.f;  // metres from the camera where the shadows have faded out
    LocalLight localLights[kMaxLocalLights];
    int localLightCount = 0;
};

struct DeviceStats {
    int drawCalls = 0;  // of the cameras' meshes; one call may draw many instances
    int instances = 0;
    int programBinds = 0;
    int materialBinds = 0;
    int meshBinds = 0;
    int targetBinds = 0;
    long triangles = 0;
    int shadowDrawCalls = 0;  // casters into the sun's shadow map
    long shadowTriangles = 0;
    int otherDrawCalls = 0;   // the sky
    int uiDrawCalls = 0;      // the UI overlay
    long long textureBytes = 0;  // uploaded to the GPU this frame
    long long bufferBytes = 0;
    [[nodiscard]] int allDrawCalls() const {
        return drawCalls + shadowDrawCalls + otherDrawCalls + uiDrawCalls;
    }
};

class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    virtual bool hasGpu() const = 0;
    // Draws into `target`, or into the window's frame when it is null (size given by caller).
    void BindTarget(RenderTexture* target, int width, int height);
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void Clear(bool color, bool depth, Color clearColor) = 0;
    virtual void SetInvertCulling(bool inverted) = 0;
    // Starts a camera: its matrices and lighting apply to the draws that follow.
    void BeginCamera(const CameraUniforms& uniforms);
    // The sky over what the draws so far left uncovered. It binds programs, textures and
    // vertex arrays of its own, so the draws after it bind theirs again.
    void DrawSky(const Material& material);
    void Draw(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& model) {
        Draw(mesh, subMesh, material, std::span<const Matrix4x4>(&model, 1));
    }
    // One copy of the submesh at each of `models`, in one call (instanced).
    void Draw(const Mesh& mesh, int subMesh, const Material& material,
              std::span<const Matrix4x4> models);
    // Triangles already in world space, made for this frame (small meshes drawn together):
    // sent with the draw and not kept. Every attribute array is filled; `copies` is how many
    // meshes' copies it holds.
    void DrawWorldGeometry(const MeshData& geometry, const Material& material, int copies);
    // The sun's depth from `lightViewProjection` into a square map of `size` texels; the
    // casters follow, then EndShadowPass. Cameras that set `shadows` sample it.
    virtual void BeginShadowPass(int size, const Matrix4x4& lightViewProjection) = 0;
    // The triangles of `range` (a run of the mesh's indices) at each of `models`.
    void DrawShadowCasters(const Mesh& mesh, SubMesh range, std::span<const Matrix4x4> models);
    // World-space casters made for this frame; only positions and indices are read.
    void DrawShadowGeometry(const MeshData& geometry);
    virtual void EndShadowPass() = 0;
    // Copies a render target over the whole of another (or of the window's frame, null, of
    // the given size), filtered.
    virtual void Blit(RenderTexture& source, RenderTexture* destination, int width, int height) = 0;
    // Draws a UI frame in pixels of the bound target; textures are lintas::Texture pointers.
    virtual void DrawOverlay(const ImDrawData& data) = 0;
    // RGBA, top row first, of a rectangle of the bound target given from its bottom-left
    // corner, as OpenGL counts; nullopt without a GPU.
    virtual std::optional<Bitmap> ReadPixels(int x, int y, int width, int height) = 0;
    virtual void Release(GpuHandles& handles) = 0;
    // Waits until the GPU has done everything asked of it so far.
    virtual void Finish() {}

    // Bytes of new meshes and textures the frame may send to the GPU through MakeResident;
    // 0 is no limit. Reset by ResetStats to no limit.
    void SetUploadBudget(long long bytes) { uploadBudget_ = bytes; }
    // Whether the mesh and the materials' textures are on the GPU, sending what is missing
    // first when it fits in what is left of the frame's budget. The first upload of a frame
    // always goes, so an asset bigger than the whole budget is not held back for ever.
    bool MakeResident(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials);

    // Unique among devices; GPU names carry it (see ClaimGpuHandles).
    uint64_t id() const { return id_; }
    const DeviceStats& stats() const { return stats_; }
    void ResetStats() {
        stats_ = {};
        uploadBudget_ = 0;
    }

protected:
    DeviceStats& countedStats() { return stats_; }
    // Bytes the asset still has to send to this device; 0 when its copy there is current.
    virtual long long MissingBytes(const Mesh&) const { return 0; }
    virtual long long MissingBytes(const Texture&) const { return 0; }
    virtual void Upload(const Mesh&) {}
    virtual void Upload(const Texture&) {}
    virtual void OnBindTarget(RenderTexture* target, int width, int height) = 0;
    virtual void OnBeginCamera(const CameraUniforms& uniforms) = 0;
    virtual void OnDrawSky(const Material& material) = 0;
    virtual void OnBindProgram(const Shader& shader) = 0;
    virtual void OnBindMaterial(const Material& material) = 0;
    virtual void OnBindMesh(const Mesh& mesh) = 0;
    virtual void OnDraw(const Mesh& mesh, const SubMesh& sub, std::span<const Matrix4x4> models) = 0;
    virtual void OnDrawShadowCasters(const Mesh& mesh, SubMesh range,
                                     std::span<const Matrix4x4> models) = 0;
    virtual void OnDrawWorldGeometry(const MeshData& geometry) = 0;
    virtual void OnDrawShadowGeometry(const MeshData& geometry) = 0;

private:
    void BindMaterial(const Material& material);
    void ForgetBindings();

    uint64_t id_;
    DeviceStats stats_;
    const Shader* boundShader_ = nullptr;
    uint64_t boundMaterial_ = 0;
    uint64_t boundMesh_ = 0;
    long long uploadBudget_ = 0;
};

class NullDevice final : public RenderDevice {
public:
    bool hasGpu() const override { return false; }
    void SetViewport(int, int, int, int) override {}
    void Clear(bool, bool, Color) override {}
    void SetInvertCulling(bool) override {}
    void BeginShadowPass(int, const Matrix4x4&) override {}
    void EndShadowPass() override {}
    void Blit(RenderTexture&, RenderTexture*, int, int) override {}
    void DrawOverlay(const ImDrawData&) override {}
    std::optional<Bitmap> ReadPixels(int, int, int, int) override { return std::nullopt; }
    void Release(GpuHandles& handles) override { handles = GpuHandles{handles.kind}; }

protected:
    void OnBindTarget(RenderTexture*, int, int) override {}
    void OnBeginCamera(const CameraUniforms&) override {}
    void OnDrawSky(const Material&) override {}
    void OnBindProgram(const Shader&) override {}
    void OnBindMaterial(const Material&) override {}
    void OnBindMesh(const Mesh&) override {}
    void OnDraw(const Mesh&, const SubMesh&, std::span<const Matrix4x4>) override {}
    void OnDrawShadowCasters(const Mesh&, SubMesh, std::span<const Matrix4x4>) override {}
    void OnDrawWorldGeometry(const MeshData&) override {}
    void OnDrawShadowGeometry(const MeshData&) override {}
};

}  // namespace lintas
