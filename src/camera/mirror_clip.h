// MirrorClip: keeps the mirror camera's near plane at the back of the vehicle tagged "Player",
// so the mirror, which sits at the driver's seat, looks back past the vehicle's own body,
// lamps and wheels at the road behind. Depends on core, render and physics.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class Camera;

class MirrorClip final : public Component {
public:
    Ref<Camera> cam;
    float margin = 0.3f;  // metres beyond the rear face

    void Awake() override;
    void LateUpdate() override;

    // The near plane for an eye `eyeZ` along a vehicle whose box reaches back to `rearZ`
    // (both in the vehicle's frame).
    static float NearPlane(float eyeZ, float rearZ, float margin);

private:
    Ref<GameObject> vehicle_;
};

}  // namespace lintas
