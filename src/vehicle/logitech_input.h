// LogitechInput: polls a steering wheel with pedals and keeps the wheel and pedal positions
// as normalised values. Only the half of a pedal's travel that reports negative values
// registers, and a reading of exactly 0 keeps the last value. Depends on core and the input
// module's wheel layer.
#pragma once

#include "platform/core/object.h"
#include "platform/input/steering_wheel.h"

namespace lintas {

class LogitechInput : public Component {
public:
    float xAxes = 0.f;       // -1 .. just under 1
    float GasInput = 0.f;    // 0 .. 1
    float BreakInput = 0.f;  // 0 .. 1

    // Takes one device reading into the three values.
    void Read(const WheelInputState& state);

    void Start() override;
    void Update() override;
};

}  // namespace lintas
