// See keyboard_tilt.h.
#include "platform/input/keyboard_tilt.h"

namespace lintas {

Vector3 KeyboardTilt::Update(const InputState& state, float deltaTime) {
    const bool left = state.GetKey(KeyCode::LeftArrow) || state.GetKey(KeyCode::A);
    const bool right = state.GetKey(KeyCode::RightArrow) || state.GetKey(KeyCode::D);
    const float target = (right ? kMaxAngle : 0.f) - (left ? kMaxAngle : 0.f);
    angle_ = Mathf::MoveTowards(angle_, target, kDegreesPerSecond * deltaTime);
    const float radians = angle_ * Mathf::Deg2Rad;
    // Gravity seen by an upright screen turned by `angle_` about the viewing axis.
    return {Mathf::Sin(radians), -Mathf::Cos(radians), 0.f};
}

}  // namespace lintas
