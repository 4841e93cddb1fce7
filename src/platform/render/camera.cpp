// Camera matrices, screen conversions and the list of live cameras.
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/render/screen.h"

namespace lintas {
namespace {

// Keeps one list of the enabled cameras for the whole program and works out each camera's matrices
// and coordinate conversions on demand, without caching them. The list holds raw pointers:
// enabling adds a camera, and disabling or destroying removes it. Conversions build on one
// another: target size gives the pixel rectangle, that gives the aspect, and the aspect feeds the
// projection, so resizing the target shows in the next call.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    auto& list = LiveCameras();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

}  // namespace

Camera::~Camera() {
    // A camera destroyed while still listed would leave a dangling pointer behind; removing one
    // that is not listed does nothing.
    Forget(this);
}

void Camera::OnEnable() {
    auto& list = LiveCameras();
    // A camera enabled twice keeps its first place, which matters because main() takes the first
    // match in list order.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return LiveCameras();
}

Camera* Camera::main() {
    for (Camera* camera : LiveCameras())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = Mathf::Clamp(degrees, 0.01f, 179.f);
}

void Camera::SetNearClipPlane(float distance) {
    near_ = std::max(distance, 0.001f);
}

void Camera::SetFarClipPlane(float distance) {
    // Measured against the near plane of the moment, so set near before far: with near at 0.3,
    // asking for 0.1 gives 0.301.
    far_ = std::max(distance, near_ + 0.001f);
}

void Camera::SetRect(Rect rect) {
    const float x0 = Mathf::Clamp01(rect.xMin()), y0 = Mathf::Clamp01(rect.yMin());
    const float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    // The edges are clamped, not the size: x -0.25 with width 1 becomes 0 to 0.75.
    rect_ = Rect::MinMaxRect(x0, y0, std::max(x1, x0), std::max(y1, y0));
}

Vector2 Camera::TargetSize() const {
    if (target_) return {float(target_->width()), float(target_->height())};
    return {float(Screen::width()), float(Screen::height())};
}

Rect Camera::pixelRect() const {
    const Vector2 size = TargetSize();
    return {rect_.x * size.x, rect_.y * size.y, rect_.width * size.x, rect_.height * size.y};
}

int Camera::pixelWidth() const {
    // At least one pixel, so that aspect() never divides by zero.
    return std::max(1, int(std::lround(pixelRect().width)));
}
int Camera::pixelHeight() const {
    return std::max(1, int(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    return float(pixelWidth()) / float(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customView_) return *customView_;
    // Scale never reaches the view: a scaled rig must not squash what it sees.
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    if (orthographic_) {
        const float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.f);
    // In perspective, w nears zero for points level with the camera, where the division would blow
    // up; they get the viewport's centre.
    if (std::fabs(clip.w) < 1e-8f) return {0.5f, 0.5f, view.z};
    return {(clip.x / clip.w) * 0.5f + 0.5f, (clip.y / clip.w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const float nx = ((screen.x - r.x) / r.width) * 2.f - 1.f;
    const float ny = ((screen.y - r.y) / r.height) * 2.f - 1.f;
    // Unproject a point on the far plane, then walk `z` metres along the view axis.
    const Matrix4x4 inverseProjection = projectionMatrix().inverse();
    // Clip depth runs from -1 at the near plane to 1 at the far plane.
    const Vector4 farClip = inverseProjection * Vector4(nx, ny, 1.f, 1.f);
    const Vector4 nearClip = inverseProjection * Vector4(nx, ny, -1.f, 1.f);
    const Vector3 farView = Vector3(farClip.x, farClip.y, farClip.z) / farClip.w;
    const Vector3 nearView = Vector3(nearClip.x, nearClip.y, nearClip.z) / nearClip.w;
    const Vector3 along = farView - nearView;
    // Interpolating by view depth serves perspective and orthographic alike; t is 0 at the near
    // plane, 1 at the far one, and may go beyond either.
    const float t = std::fabs(along.z) > 1e-8f ? (screen.z - nearView.z) / along.z : 0.f;
    return cameraToWorldMatrix().MultiplyPoint3x4(nearView + along * t);
}

CameraRay Camera::ScreenPointToRay(Vector2 screen) const {
    // The ray starts on the near plane, not at the camera's position, so orthographic rays come
    // out parallel.
    const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    const Vector3 far = ScreenToWorldPoint({screen.x, screen.y, far_});
    return {origin, (far - origin).normalized()};
}

}  // namespace lintas
