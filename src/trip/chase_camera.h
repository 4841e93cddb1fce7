// ChaseCamera: one driving view that follows the vehicle tagged "Player" from behind and
// above, at the distance and height its VehicleManager gives (10 m and 3.5 m by default),
// easing toward the spot so turns and streaming jumps do not jerk. Depends on core and
// the vehicle's fittings record.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class ChaseCamera : public Component {
public:
    Ref<Transform> target;
    float distance = 10.f;
    float height = 3.5f;
    float followSharpness = 6.f;  // per second; higher follows more tightly
    float snapDistance = 50.f;    // farther than this (a streaming jump) is taken at once

    void LateUpdate() override;

private:
    void Acquire();
    bool placed_ = false;  // the first view of a new target is taken at once
};

}  // namespace lintas
