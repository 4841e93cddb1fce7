// Press-to-bind; see binding_capture.h.
#include "platform/input/binding_capture.h"

#include <cmath>

namespace lintas {
namespace {

// Turns the player's next deliberate input into a binding by comparing frames with a snapshot of
// the axes at rest. Begin takes the snapshot and the filters and must come first; Poll is then
// called for each new frame and tries keys, buttons, pad axes and joystick axes in that order,
// stopping at the first hit. After Bound the result is in binding_, and the same snapshot serves
// until the next Begin.
constexpr float kStickDeadZone = 0.1f;    // worn sticks rest a little off centre
constexpr float kPedalRestsAtEnd = 0.8f;  // further out than this at rest: a pedal

}  // namespace

void BindingCapture::Begin(const InputState& state, bool onlyAxes, std::string device) {
    onlyAxes_ = onlyAxes;
    device_ = std::move(device);
    // Clears the last capture's result, so a cancelled or cleared one leaves an empty binding.
    binding_ = {};
    for (int axis = 0; axis < kPadAxisCount; ++axis) padRest_[axis] = state.padAxis(axis);
    rest_.clear();
    for (const JoystickDevice& joystick : state.joysticks())
        rest_.push_back(
            {joystick.guid, std::vector<float>(joystick.axes.begin(),
                                               joystick.axes.begin() + joystick.axisCount)});
}

BindingCapture::Outcome BindingCapture::Poll(const InputState& state) {
    Outcome outcome = Outcome::Waiting;
    // Keys come first and ignore both filters, so Escape, Backspace and Delete work even while
    // waiting for an axis of one device.
    if (PollKeys(state, outcome)) return outcome;
    if (!onlyAxes_ && device_.empty() && PollButtons(state)) return Outcome::Bound;
    if (device_.empty() && PollPadAxes(state)) return Outcome::Bound;
    if (PollJoystickAxes(state)) return Outcome::Bound;
    return Outcome::Waiting;
}

bool BindingCapture::PollKeys(const InputState& state, Outcome& outcome) {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        if (!state.GetKeyDown(key)) continue;
        if (key == KeyCode::Escape) {
            outcome = Outcome::Cancelled;
        } else if (key == KeyCode::Backspace || key == KeyCode::Delete) {
            outcome = Outcome::Cleared;
        } else if (onlyAxes_) {
            // Goes on instead of returning, so that an Escape pressed in the same frame as an
            // ignored key is still found.
            continue;
        } else {
            binding_ = {};
            binding_.kind = BindingKind::Key;
            binding_.key = key;
            outcome = Outcome::Bound;
        }
        return true;
    }
    return false;
}

// Pad buttons first: a mapped pad's press also arrives as its raw joystick button.
bool BindingCapture::PollButtons(const InputState& state) {
    for (int button = 0; button < kPadButtonCount; ++button) {
        if (!state.GetPadButtonDown(button)) continue;
        binding_ = {};
        binding_.kind = BindingKind::PadButton;
        binding_.code = button;
        return true;
    }
    for (const JoystickDevice& joystick : state.joysticks()) {
        if (joystick.gamepad) continue;
        for (int button = 0; button < kMaxJoystickButtons; ++button) {
            if (!state.GetButtonDown({joystick.number, button})) continue;
            binding_ = {};
            binding_.kind = BindingKind::JoystickButton;
            binding_.joystickButton = {joystick.number, button};
            return true;
        }
    }
    return false;
}

bool BindingCapture::PollPadAxes(const InputState& state) {
    if (!state.padConnected()) return false;
    for (int axis = 0; axis < kPadAxisCount; ++axis) {
        // Measured from rest, not from zero: an axis resting at 0.1 must reach about 0.6 or -0.4
        // to be chosen.
        const float moved = state.padAxis(axis) - padRest_[axis];
        if (std::fabs(moved) < kMoveNeeded) continue;
        binding_ = {};
        binding_.kind = BindingKind::PadAxis;
        binding_.code = axis;
        binding_.range = moved > 0.f ? AxisRange::Positive : AxisRange::Negative;
        binding_.deadZone = kStickDeadZone;
        return true;
    }
    return false;
}

bool BindingCapture::PollJoystickAxes(const InputState& state) {
    for (const JoystickDevice& joystick : state.joysticks()) {
        // When a device was named, its raw axes are read even if it is a gamepad, since Poll then
        // skips the pad axes.
        if (joystick.gamepad && device_.empty()) continue;  // read through its mapping
        if (!device_.empty() && joystick.guid != device_) continue;
        const Rest* rest = RestOf(joystick.guid);
        for (int axis = 0; axis < joystick.axisCount; ++axis) {
            const float from =
                rest && static_cast<size_t>(axis) < rest->axes.size() ? rest->axes[axis] : 0.f;
            const float moved = joystick.axes[static_cast<size_t>(axis)] - from;
            if (std::fabs(moved) < kMoveNeeded) continue;
            binding_ = {};
            binding_.kind = BindingKind::JoystickAxis;
            binding_.device = joystick.guid;
            binding_.code = axis;
            // An axis resting at -1 and pressed to -0.4 has moved 0.6 and binds as a pedal, not
            // inverted; one resting at 1 binds inverted. A stick resting near 0 falls to the other
            // branch and binds the half it was pushed to.
            if (std::fabs(from) > kPedalRestsAtEnd) {
                binding_.range = AxisRange::Pedal;
                binding_.inverted = from > 0.f;
            } else {
                binding_.range = moved > 0.f ? AxisRange::Positive : AxisRange::Negative;
            }
            return true;
        }
    }
    return false;
}

const BindingCapture::Rest* BindingCapture::RestOf(const std::string& guid) const {
    // Joysticks of the same model can share a GUID, and the first snapshot then serves them all.
    // The pointer holds until Begin refills rest_.
    for (const Rest& rest : rest_)
        if (rest.guid == guid) return &rest;
    return nullptr;
}

}  // namespace lintas
