// Camera: a view of the world drawn into the screen or a RenderTexture (mirror, minimap,
// in-cab screen, route map). Matrices follow the engine conventions: the view matrix maps the
// world into a left-handed camera frame looking down +z, the projection into OpenGL clip
// space. Either can be set by hand (the mirror flips its projection) and reset to the values
// made from the transform and the fields. Components on the camera's object that implement
// CameraListener hear when it is about to cull, about to render, and done.
// Depends on core (Component, Transform) and texture.h.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace lintas {

class Camera;

class CameraListener {
public:
    virtual ~CameraListener() = default;
    virtual void OnPreCull(Camera&) {}
    virtual void OnPreRender(Camera&) {}
    virtual void OnPostRender(Camera&) {}
};

enum class CameraClearFlags { kSkybox = 1, kSolidColor = 2, kDepth = 3, kNothing = 4 };

struct CameraRay {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera final : public Component {
public:
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }  // half the height, metres
    void SetOrthographicSize(float size) { orthographicSize_ = size > 0.f ? size : 0.01f; }

    // Normalised viewport: (0, 0, 1, 1) is the whole target, from the bottom left.
    Rect rect() const { return rect_; }
    void SetRect(Rect rect);
    // The viewport in pixels of the target.
    Rect pixelRect() const;
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // Layer bits this camera draws: bit n for layer n.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }
    // A camera with a target draws every n-th frame only (mirrors and maps that need not be
    // fresh every frame); 1 draws every frame. Screen cameras always draw.
    int renderInterval() const { return renderInterval_; }
    void SetRenderInterval(int frames) { renderInterval_ = frames < 1 ? 1 : frames; }
    // Which frame of its interval it draws in: two cameras of one interval on different
    // phases never draw in the same frame, so their costs fall on alternate frames.
    int renderPhase() const { return renderPhase_; }
    void SetRenderPhase(int phase) { renderPhase_ = phase < 0 ? 0 : phase; }
    // Whether it draws in the frame of that number.
    bool DrawsInFrame(uint64_t frame) const {
        const auto interval = uint64_t(renderInterval_);
        return !target_ || interval <= 1 || frame % interval == uint64_t(renderPhase_) % interval;
    }

    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { customView_ = m; }
    void ResetWorldToCameraMatrix() { customView_.reset(); }
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
    void ResetProjectionMatrix() { customProjection_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    // Screen points are pixels of the target from the bottom left; z is metres in front.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    CameraRay ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera tagged "MainCamera", else null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

private:
    Vector2 TargetSize() const;

    float fieldOfView_ = 60.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.f;
    Rect rect_{0.f, 0.f, 1.f, 1.f};
    CameraClearFlags clearFlags_ = CameraClearFlags::kSkybox;
    Color background_{0.19f, 0.3f, 0.47f, 1.f};
    int cullingMask_ = -1;
    float depth_ = 0.f;
    int renderInterval_ = 1;
    int renderPhase_ = 0;
    std::shared_ptr<RenderTexture> target_;
    std::optional<Matrix4x4> customView_;
    std::optional<Matrix4x4> customProjection_;
};

}  // namespace lintas
