// CameraSmoothFollow, the chase mode: behind the vehicle at `distance` and `height`, turning
// with the way the vehicle moves (its velocity, so reversing does not swing the view round)
// and easing its yaw and height. Depends on camera_mode.h.
#pragma once

#include "camera/camera_mode.h"

namespace lintas {

class CameraSmoothFollow final : public CameraMode {
public:
    // Farther than this in one frame, the vehicle was placed, not driven (metres).
    static constexpr float kPlacementJump = 50.f;

    float distance = 10.f;
    float height = 5.f;
    float viewHeightRatio = 0.5f;
    float heightDamping = 2.f;
    float rotationDamping = 3.f;
    bool followVelocity = true;
    float velocityDamping = 5.f;
    Vector3 m_smoothLastPos;
    Vector3 m_smoothVelocity;
    float m_smoothTargetAngle = 0.f;

    void SetViewConfig(const VehicleManager& viewConfig) override;
    void Reset(Transform& self, Transform* target, Vector3 targetOffset) override;
    void Update(Transform& self, Transform* target, Vector3 targetOffset) override;
};

}  // namespace lintas
