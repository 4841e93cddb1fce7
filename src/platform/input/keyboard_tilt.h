// KeyboardTilt: the accelerometer's stand-in on a desktop without a sensor. Holding left or
// right (arrows or A/D) tilts the imagined device toward 90 degrees that way at 180 degrees per
// second; letting go levels it again. The vector is what an upright device would report.
#pragma once

#include "platform/input/input_state.h"

namespace lintas {

class KeyboardTilt {
public:
    static constexpr float kMaxAngle = 90.f;
    static constexpr float kDegreesPerSecond = 180.f;

    // Moves the tilt for this frame's keys and returns the acceleration to report.
    Vector3 Update(const InputState& state, float deltaTime);
    [[nodiscard]] float angle() const { return angle_; }

private:
    float angle_ = 0.f;  // positive: tilted right
};

}  // namespace lintas
