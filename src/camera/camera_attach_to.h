// CameraAttachTo, the driver's seat mode: the rig sits at the vehicle's `driverView` with a
// wide field of view. A vehicle without one is followed from behind by `fallback` (the
// follow mode) instead, with one logged warning. Depends on camera_mode.h and render.
#pragma once

#include "camera/camera_mode.h"

namespace lintas {

class Camera;

class CameraAttachTo final : public CameraMode {
public:
    static constexpr float kFieldOfView = 75.f;

    Ref<Transform> attachTarget;
    Ref<Camera> m_camera;
    CameraMode* fallback = nullptr;

    void SetViewConfig(const VehicleManager& viewConfig) override;
    void Initialize(Transform& self) override;
    void OnEnable(Transform& self, Transform* target, Vector3 targetOffset) override;
    void Reset(Transform& self, Transform* target, Vector3 targetOffset) override;
    void Update(Transform& self, Transform* target, Vector3 targetOffset) override;
    void OnDisable(Transform& self, Transform* target, Vector3 targetOffset) override;

private:
    // The vehicle has no seat to sit in: the fallback drives the rig.
    bool UsesFallback(const Transform* target) const { return !attachTarget && target && fallback; }
};

}  // namespace lintas
