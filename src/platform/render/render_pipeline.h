// RenderPipeline: one frame of drawing. Cameras with a render target go first (so screens
// and mirrors that show them are fresh), then screen cameras in depth order; each camera
// culls the live renderers against its frustum, layer mask and the quality draw distance,
// sorts what is left (opaque by shader, material, mesh; blended back to front) and submits
// it; screen cameras first draw the sun's shadow map when the quality level has shadows.
// Then the UI overlay, then any screenshot. Drawn straight into the window's frame. Runs the same with a
// NullDevice, so visibility and matrices are real in headless runs. Depends on the component and
// device headers.
#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/render/colour_baking.h"
#include "platform/render/render_device.h"
#include "platform/render/small_mesh_batch.h"

struct ImDrawData;

namespace lintas {

class Camera;
class World;
struct Frustum;

struct RenderFrameStats {
    int cameras = 0;
    int renderersConsidered = 0;
    int renderersVisible = 0;
    int renderersWaiting = 0;  // in view, but their meshes or textures wait for a later frame
    DeviceStats device;
};

class RenderPipeline {
public:
    // New meshes and textures a frame may send to the GPU: a streamed chunk arrives over the
    // frames of the fade that covers it instead of in one. A frame with a screenshot due
    // sends everything it shows.
    static constexpr long long kUploadBudgetBytes = 1 << 20;

    // The UI's draw data for this frame, or null for none; called once per frame after the
    // 3D cameras have drawn.
    using OverlaySource = std::function<const ImDrawData*()>;

    explicit RenderPipeline(RenderDevice& device);
    ~RenderPipeline();

    // Draws the cameras of `world` (every world's when null) into a frame of the given pixel
    // size, then the overlay, then fulfils pending screenshots.
    void Render(const World* world, int frameWidth, int frameHeight);
    // A frame that passes with nothing drawn, so nothing counts as seen in it.
    void SkipFrame();
    void SetOverlay(OverlaySource source) { overlay_ = std::move(source); }
    // Small meshes in one material drawn together (on by default); off, each mesh draws on
    // its own, which gives the same picture in more draws.
    void SetSmallMeshBatching(bool on) { smallMeshBatching_ = on; }
    const RenderFrameStats& stats() const { return stats_; }
    uint64_t frameNumber() const;

private:
    static constexpr int kFirstBlendedQueue = 2500;

    struct DrawItem {
        uint64_t key;
        float distance;
        const Mesh* mesh;
        const Material* material;
        const Matrix4x4* model;
        int subMesh;
    };

    std::vector<Camera*> OrderedCameras(const World* world) const;
    bool ShouldDraw(const Camera& camera);
    void RenderCamera(Camera& camera, const World* world, int frameWidth, int frameHeight);
    void Cull(const Camera& camera, const Matrix4x4& viewProjection, const World* world);
    void CullParticles(const Frustum& frustum, Vector3 eye, float drawDistance, int mask,
                       const World* world);
    // `distance` metres from the camera, inside the draw distance and, for a perspective
    // camera, big enough to see.
    bool WithinReach(float distance, const Bounds& box, float drawDistance) const;
    void SortItems();
    void Submit(const Camera& camera);
    // Adds a run of copies (in models_) of a small mesh to the batch, drawing the batch first
    // when the run cannot join it.
    void Batch(const DrawItem& run);
    void FlushBatch();
    void DrawSky();
    CameraUniforms MakeUniforms(const Camera& camera, const Matrix4x4& view,
                                const Matrix4x4& projection) const;
    void Clear(const Camera& camera);
    // The point and spot lights nearest the camera, as many as the quality level allows.
    void GatherLocalLights(const Camera& camera, CameraUniforms& uniforms) const;
    // Renders the sun's shadow map for a screen camera and points its uniforms at it.
    void DrawSunShadows(const Camera& camera, const World* world, CameraUniforms& uniforms);
    void GatherShadowCasters(const Frustum& lightFrustum, Vector3 eye, const World* world);
    RenderTexture* SizedTarget(std::shared_ptr<RenderTexture>& slot, int width, int height,
                               const char* name);

    RenderDevice& device_;
    OverlaySource overlay_;
    std::vector<DrawItem> items_;
    std::vector<Matrix4x4> models_;  // one instanced draw's matrices
    struct ShadowCaster {
        const Mesh* mesh;
        SubMesh range;
        const Matrix4x4* model;
    };
    std::vector<ShadowCaster> casters_;
    ColourBaking baking_;
    SmallMeshBatch batch_;
    const Material* batchMaterial_ = nullptr;  // of the batch being gathered
    struct WaitingRun {
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        std::vector<Matrix4x4> models;
    } waiting_;  // the batch's first run, until a second joins
    SmallMeshBatch shadowBatch_;
    bool smallMeshBatching_ = true;
    // Metres of distance per metre of a prop's radius at which it shrinks under the smallest
    // size drawn; 0 draws every size (orthographic cameras).
    float smallPropReach_ = 0.f;
    // What a camera's distances count for when it picks near or far copies: above 1 where
    // its pixels are coarser than the ones far copies are made for.
    float farCopyScale_ = 1.f;
    // Frames go straight to the window; one with a screenshot due is composed in frame_
    // first. Below full resolution scale the 3D view is drawn small and stretched over it.
    std::shared_ptr<RenderTexture> frame_;
    std::shared_ptr<RenderTexture> scaledScene_;
    RenderTexture* sceneTarget_ = nullptr;  // where screen cameras draw this frame; null: window
    RenderFrameStats stats_;
    std::unordered_set<uint64_t> filledTargets_;  // render targets drawn at least once
};

}  // namespace lintas
