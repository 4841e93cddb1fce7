// SteeringWheelSdk: steering wheels with pedals over SDL's joystick API, offering what the game
// asks of a wheel SDK: refresh, is a wheel connected at an index, and its state in the classic
// joystick-state layout. A wheel keeps its index by SDL GUID when unplugged and plugged in
// again. Only joysticks that SDL reports as wheels are taken. Depends on SDL2.
#pragma once

#include <cstdint>

namespace lintas {

// Axes are 32-bit integers from -32768 to 32767 (SDL's own range, unscaled).
struct WheelInputState {
    int32_t lX = 0, lY = 0, lZ = 0;     // wheel, first pedal, second axis
    int32_t lRx = 0, lRy = 0, lRz = 0;  // further axes (pedals on most wheels)
    int32_t rglSlider[2] = {0, 0};
    uint32_t rgdwPOV[4] = {kPovCentered, kPovCentered, kPovCentered, kPovCentered};
    uint8_t rgbButtons[128] = {};  // 0x80 while pressed

    static constexpr uint32_t kPovCentered = 0xFFFFFFFFu;  // else hundredths of a degree from north
};

inline constexpr int kMaxWheels = 4;

class SteeringWheelSdk {
public:
    // Opens SDL's joystick subsystem; false (logged) when it does not start.
    static bool Initialize();
    static void Shutdown();
    [[nodiscard]] static bool initialized();

    // Reads every wheel; picks up wheels plugged in and lets go of those unplugged.
    // False when not initialised.
    static bool Update();
    [[nodiscard]] static bool IsConnected(int index);
    // The state read at the last Update; null when no wheel is connected at `index`.
    [[nodiscard]] static const WheelInputState* GetState(int index);
};

}  // namespace lintas
