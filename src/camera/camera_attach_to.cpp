// CameraAttachTo.
#include "camera/camera_attach_to.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

// Seats the rig at the vehicle's driver point, or hands the work to a second mode when the vehicle
// has no such point. SetViewConfig picks the point; OnEnable, Reset, Update and OnDisable each
// test it again, so the choice follows the vehicle configured last. Setting the field of view and
// straightening the look both need the camera that Initialize finds, and are skipped without it.
void CameraAttachTo::SetViewConfig(const VehicleManager& viewConfig) {
    attachTarget = viewConfig.driverView;
    if (!attachTarget)
        Log::Warning(fmt::format("Vehicle {} has no driverView: the driver's view follows it from "
                                 "behind instead",
                                 viewConfig.name()));
}

void CameraAttachTo::Initialize(Transform& self) {
    m_camera = self.gameObject().GetComponentInChildren<Camera>(true);
}

void CameraAttachTo::OnEnable(Transform& self, Transform* target, Vector3 targetOffset) {
    if (UsesFallback(target)) fallback->OnEnable(self, target, targetOffset);
}

void CameraAttachTo::Reset(Transform& self, Transform* target, Vector3 targetOffset) {
    if (UsesFallback(target)) fallback->Reset(self, target, targetOffset);
}

void CameraAttachTo::Update(Transform& self, Transform* target, Vector3 targetOffset) {
    if (UsesFallback(target)) return fallback->Update(self, target, targetOffset);
    // With neither a seat nor a fallback the rig rides at the target's own origin.
    const Transform* point = attachTarget ? attachTarget.get() : target;
    if (!point) return;
    if (m_camera) m_camera->SetFieldOfView(kFieldOfView);
    self.SetPositionAndRotation(point->position(), point->rotation());
}

// Leaving the seat faces the view forward again, whatever the look buttons turned.
void CameraAttachTo::OnDisable(Transform& self, Transform* target, Vector3 targetOffset) {
    if (UsesFallback(target)) fallback->OnDisable(self, target, targetOffset);
    if (!m_camera) return;
    // Goes from the camera up to, but not including, the rig: the look pivot is straightened while
    // the rig keeps its own rotation.
    for (Transform* t = &m_camera->transform(); t && t != &self; t = t->parent())
        t->SetLocalRotation(Quaternion::identity());
}

}  // namespace lintas
