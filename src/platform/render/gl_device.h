// GlDevice: RenderDevice on OpenGL 3.3 core (or OpenGL ES 3.0) through libepoxy. Needs a
// current context (Window makes one); compiles the built-in programs on creation and makes
// GPU copies of textures, meshes and render targets when they are first drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/render/render_device.h"

namespace lintas {

class GlDevice final : public RenderDevice {
public:
    GlDevice();
    ~GlDevice() override;

    // False when a built-in program failed to compile (logged): drawing then does nothing.
    bool ok() const { return ok_; }
    // Built-in programs this device took from the program cache instead of compiling.
    int programsFromCache() const { return programsFromCache_; }

    bool hasGpu() const override { return true; }
    void SetViewport(int x, int y, int width, int height) override;
    void Clear(bool color, bool depth, Color clearColor) override;
    void SetInvertCulling(bool inverted) override;
    void BeginShadowPass(int size, const Matrix4x4& lightViewProjection) override;
    void EndShadowPass() override;
    void Blit(RenderTexture& source, RenderTexture* destination, int width, int height) override;
    void DrawOverlay(const ImDrawData& data) override;
    std::optional<Bitmap> ReadPixels(int x, int y, int width, int height) override;
    void Release(GpuHandles& handles) override;
    void Finish() override;

protected:
    void OnBindTarget(RenderTexture* target, int width, int height) override;
    void OnBeginCamera(const CameraUniforms& uniforms) override;
    void OnDrawSky(const Material& material) override;
    void OnBindProgram(const Shader& shader) override;
    void OnBindMaterial(const Material& material) override;
    void OnBindMesh(const Mesh& mesh) override;
    void OnDraw(const Mesh& mesh, const SubMesh& sub, std::span<const Matrix4x4> models) override;
    void OnDrawShadowCasters(const Mesh& mesh, SubMesh range,
                             std::span<const Matrix4x4> models) override;
    void OnDrawWorldGeometry(const MeshData& geometry) override;
    void OnDrawShadowGeometry(const MeshData& geometry) override;
    long long MissingBytes(const Mesh& mesh) const override;
    long long MissingBytes(const Texture& texture) const override;
    void Upload(const Mesh& mesh) override;
    void Upload(const Texture& texture) override;

private:
    struct Program {
        uint32_t id = 0;
        int viewProjection = -1, inverseViewProjection = -1, projection = -1;
        int mainTex = -1, emissionMap = -1, color = -1, mainST = -1, emissionColor = -1;
        int emissionST = -1, gloss = -1, cutoff = -1, sunDir = -1, sunColor = -1, ambient = -1;
        int cameraPos = -1, fogColor = -1, fogParams = -1, horizonColor = -1;
        int groundColor = -1, exposure = -1, rotation = -1, texture = -1;
        int shadowMap = -1, shadowMatrix = -1, shadowStrength = -1, shadowBias = -1;
        int shadowDistance = -1;
        int lightCount = -1, lightPosRange = -1, lightDirSpot = -1, lightColor = -1;
    };
    enum ProgramSlot {
        kLitSlot,
        kUnlitSlot,
        kSkySlot,
        kPanoramaSlot,
        kDomeSlot,
        kOverlaySlot,
        kDepthSlot,
        kSlotCount
    };

    bool BuildPrograms();
    uint32_t BuildProgram(const char* vertex, const char* fragment, const char* defines,
                          const char* name);
    void UseProgram(Program& program);
    void ApplyCameraUniforms(const Program& program) const;
    void BindTexture(int unit, const Texture* texture, uint32_t fallback);
    uint32_t TextureName(const Texture& texture);
    uint32_t Uploaded(const Texture& texture, const Bitmap& image, bool mipmapped);
    uint32_t EnsureRenderTarget(RenderTexture& target);
    void UploadMesh(const Mesh& mesh);
    // The triangles of `range` of the bound mesh at each of `models`.
    void DrawCopies(SubMesh range, std::span<const Matrix4x4> models);
    void SetBlending(bool blended);
    // Sends this frame's world-space geometry to the stream buffers and binds them.
    void StreamGeometry(const MeshData& geometry, bool positionsOnly);
    void ResizeShadowMap(int size);

    bool ok_ = false;
    int programsFromCache_ = 0;
    std::array<Program, kSlotCount> programs_{};
    Program* current_ = nullptr;
    CameraUniforms camera_{};
    Matrix4x4 viewProjection_;
    uint32_t whiteTexture_ = 0;
    uint32_t emptyVao_ = 0;
    uint32_t instanceBuffer_ = 0;  // the model matrices of the current instanced draw
    uint32_t overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
    uint32_t streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0;  // small meshes drawn together
    int targetWidth_ = 0, targetHeight_ = 0;
    uint32_t shadowTexture_ = 0, shadowFramebuffer_ = 0;
    int shadowSize_ = 0;
    int savedFramebuffer_ = 0;
    int savedViewport_[4] = {0, 0, 0, 0};
};

}  // namespace lintas
