// InputBinding: one thing a player can bind an action to — a key, a joystick button, a
// gamepad button or axis (through the controller mapping), or an axis of a joystick or wheel
// known by its GUID — with its text form for the profile and its reading from an InputState.
// Axes read a range of their travel: all of it (-1..1), one half (0..1), or a pedal's whole
// travel as 0..1; they may be inverted and have a dead zone. Plain code: no SDL, no scene.
//
// Text form (what the profile stores):
//   key W                         joystick button 3 / joystick 2 button 7
//   pad a                         pad leftx- / pad righttrigger+ / pad leftx
//   wheel GUID axis 0             wheel GUID axis 2+ / axis 2- / pedal 2
// followed by the options " invert" and " dead 0.10" on axes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input_state.h"

namespace lintas {

enum class BindingKind { None, Key, JoystickButton, PadButton, PadAxis, JoystickAxis };
enum class AxisRange { Full, Positive, Negative, Pedal };

struct InputBinding {
    BindingKind kind = BindingKind::None;
    KeyCode key = KeyCode::None;
    JoystickButtonName joystickButton;
    int code = 0;        // pad button, pad axis or joystick axis index
    std::string device;  // the joystick's GUID, for JoystickAxis
    AxisRange range = AxisRange::Full;
    bool inverted = false;
    float deadZone = 0.f;  // 0..0.9 of the range read

    [[nodiscard]] bool empty() const { return kind == BindingKind::None; }
    [[nodiscard]] bool isAxis() const {
        return kind == BindingKind::PadAxis || kind == BindingKind::JoystickAxis;
    }
    bool operator==(const InputBinding&) const = default;
};

// "a", "leftshoulder"...; "righttrigger"... (SDL's names); nothing when out of range.
[[nodiscard]] std::string_view PadButtonName(int button);
[[nodiscard]] std::string_view PadAxisName(int axis);

// Nothing for text that is not a binding; an empty text is the empty binding.
[[nodiscard]] std::optional<InputBinding> ParseBinding(std::string_view text);
[[nodiscard]] std::string FormatBinding(const InputBinding& binding);

// An axis position after inversion, range and dead zone: -1..1 for Full, else 0..1.
[[nodiscard]] float ShapeAxis(const InputBinding& binding, float raw);

// Whether the device it names is there: keys always; pads while one is connected; numbered
// joysticks and wheels while that one is.
[[nodiscard]] bool BindingPresent(const InputBinding& binding, const InputState& state);
// This frame's value: 0 or 1 for keys and buttons, the shaped axis for axes.
[[nodiscard]] float BindingValue(const InputBinding& binding, const InputState& state);
// As a switch: buttons as they are, axes pushed past half way; down/up in the frame it changed.
[[nodiscard]] bool BindingHeld(const InputBinding& binding, const InputState& state);
[[nodiscard]] bool BindingDown(const InputBinding& binding, const InputState& state);
[[nodiscard]] bool BindingUp(const InputBinding& binding, const InputState& state);

}  // namespace lintas
