// LogitechInput: the wheel and pedal mapping.
#include "vehicle/logitech_input.h"

namespace lintas {

namespace {
constexpr float kAxisScale = 0.000030517578f;  // 1 / 32768

// With the scale above, -16384 gives 0.5 and -32768 gives 1, while a positive reading gives 0.
void ReadPedal(int32_t axis, float& value) {
    if (axis > 0)
        value = 0.f;
    else if (axis < 0)
        value = static_cast<float>(-axis) * kAxisScale;
}
}  // namespace

void LogitechInput::Read(const WheelInputState& state) {
    xAxes = static_cast<float>(state.lX) * kAxisScale;
    ReadPedal(state.lY, GasInput);
    ReadPedal(state.lRz, BreakInput);
}

void LogitechInput::Start() {
    if (!SteeringWheelSdk::initialized()) SteeringWheelSdk::Initialize();
}

void LogitechInput::Update() {
    // The device layer is updated before it is queried. If that fails or wheel 0 is absent, the
    // three values keep their last reading.
    if (!SteeringWheelSdk::Update() || !SteeringWheelSdk::IsConnected(0)) return;
    if (const WheelInputState* state = SteeringWheelSdk::GetState(0)) Read(*state);
}

}  // namespace lintas
