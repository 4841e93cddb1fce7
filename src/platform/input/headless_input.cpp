// See headless_input.h.
#include "platform/input/headless_input.h"

#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"

namespace lintas {

// Feeds scripted input into the same InputState calls a device would drive. Presses reach the
// state at once; the matching releases wait in afterNextFrame_, pass to releasing_ at the next
// BeginFrame and run at the one after, so a tap is down for one whole frame. The queued lambdas
// capture this, so the object must stay in place while taps are pending.
void HeadlessInput::TapKey(KeyCode key) {
    state_.KeyPressed(key);
    afterNextFrame_.push_back([this, key] { state_.KeyReleased(key); });
}

bool HeadlessInput::TapButton(std::string_view name) {
    const auto button = ParseJoystickButtonName(name);
    if (!button) return false;
    // An unnumbered name such as "joystick button 3" parses as joystick 0, but a press needs a
    // real joystick, so it goes to number 1.
    const int joystick = button->joystick == 0 ? 1 : button->joystick;
    state_.JoystickButtonPressed(joystick, button->button);
    afterNextFrame_.push_back(
        [this, joystick, b = button->button] { state_.JoystickButtonReleased(joystick, b); });
    return true;
}

int HeadlessInput::PlugJoystick(JoystickDevice device) {
    for (int number = 1; number <= kMaxJoysticks; ++number) {
        if (state_.HasJoystick(number)) continue;
        device.number = number;
        state_.JoystickConnected(std::move(device));
        return number;
    }
    return 0;
}

void HeadlessInput::Tap(Vector2 position) {
    // Each tap gets its own source number, so two taps in one frame stay separate touches and each
    // release ends its own.
    const int source = nextTapSource_++;
    state_.TouchDown(source, position);
    afterNextFrame_.push_back([this, source, position] { state_.TouchUp(source, position); });
}

void HeadlessInput::HoldAxis(AxisLayer layer, std::string_view name, float value) {
    if (layer == AxisLayer::Virtual)
        VirtualInput::Hold(name, value);
    else
        TouchInput::Hold(name, value);
}

void HeadlessInput::ReleaseAxis(AxisLayer layer, std::string_view name) {
    if (layer == AxisLayer::Virtual)
        VirtualInput::Release(name);
    else
        TouchInput::Release(name);
}

void HeadlessInput::BeginFrame(float unscaledTime, float /*unscaledDeltaTime*/) {
    // Taps from before the last frame let go now, after a whole frame held down.
    for (auto& release : releasing_) release();
    // The old releases must have run before this overwrites them. Clearing afterwards makes the
    // queue surely empty, which a moved-from vector does not promise.
    releasing_ = std::move(afterNextFrame_);
    afterNextFrame_.clear();
    state_.BeginFrame(unscaledTime);
}

}  // namespace lintas
