// HeadlessInput: scripted input for tests and the automation console. Everything asked for
// between two frames shows in the next one; taps go down in the next frame and up in the one
// after, as a quick real press would.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/input/input_backend.h"

namespace lintas {

enum class AxisLayer { Virtual, Touch };

class HeadlessInput final : public InputBackend {
public:
    void HoldKey(KeyCode key) { state_.KeyPressed(key); }
    void ReleaseKey(KeyCode key) { state_.KeyReleased(key); }
    void TapKey(KeyCode key);
    // A named joystick button ("joystick 1 button 10"); false when the name is not one.
    bool TapButton(std::string_view name);

    void TouchDown(int finger, Vector2 position) { state_.TouchDown(finger, position); }
    void TouchMove(int finger, Vector2 position) { state_.TouchMoved(finger, position); }
    void TouchUp(int finger, Vector2 position) { state_.TouchUp(finger, position); }
    // A touch at screen coordinates: down, then up a frame later.
    void Tap(Vector2 position);

    void SetMousePosition(Vector2 position) { state_.MouseMoved(position); }
    void Scroll(Vector2 notches) { state_.MouseScrolled(notches); }
    void SetAcceleration(Vector3 acceleration) { state_.SetAcceleration(acceleration); }

    // A joystick or wheel plugged in under the lowest free number (returned; 0 when all are
    // taken), unplugged, and its axes moved (-1..1); all show from the next frame.
    int PlugJoystick(JoystickDevice device);
    void UnplugJoystick(int number) { state_.JoystickDisconnected(number); }
    void MoveJoystickAxis(int number, int axis, float value) {
        state_.SetJoystickAxis(number, axis, value);
    }

    // Holds an axis of one layer at a value until held again or released.
    static void HoldAxis(AxisLayer layer, std::string_view name, float value);
    static void ReleaseAxis(AxisLayer layer, std::string_view name);

    void BeginFrame(float unscaledTime, float unscaledDeltaTime) override;
    [[nodiscard]] const InputState& state() const override { return state_; }

private:
    InputState state_;
    std::vector<std::function<void()>> afterNextFrame_;  // taps asked for since the last frame
    std::vector<std::function<void()>> releasing_;       // taps shown down in the last frame
    int nextTapSource_ = 1 << 20;  // clear of the fingers a script numbers itself
};

}  // namespace lintas
