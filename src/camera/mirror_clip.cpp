// MirrorClip.
#include "camera/mirror_clip.h"

#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"

namespace lintas {

// Each late update measures, in the vehicle's own frame, how far the eye sits ahead of the box's
// rear face and moves the near plane there.
void MirrorClip::Awake() {
    cam = GetComponent<Camera>();
}

float MirrorClip::NearPlane(float eyeZ, float rearZ, float margin) {
    // Eye at 4, rear at -5 and margin 0.3 give 9.3; an eye behind the rear face gets the floor of
    // 0.3.
    return Mathf::Max(0.3f, eyeZ - rearZ + margin);
}

void MirrorClip::LateUpdate() {
    if (!vehicle_) vehicle_ = GameObject::FindWithTag("Player");
    if (!cam || !vehicle_) return;
    const auto* box = vehicle_->GetComponent<BoxCollider>();
    if (!box) return;
    const float rearZ = box->center().z - box->size().z * 0.5f;
    const float eyeZ = vehicle_->transform().InverseTransformPoint(transform().position()).z;
    cam->SetNearClipPlane(NearPlane(eyeZ, rearZ, margin));
}

}  // namespace lintas
