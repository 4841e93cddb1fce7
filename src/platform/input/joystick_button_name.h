// Parsing of named joystick buttons: "joystick 2 button 7" (that joystick) and
// "joystick button 7" (any joystick). Joysticks are numbered from 1, buttons from 0.
#pragma once

#include <optional>
#include <string_view>

namespace lintas {

inline constexpr int kMaxJoysticks = 8;
inline constexpr int kMaxJoystickButtons = 32;

struct JoystickButtonName {
    int joystick = 0;  // 0 = any joystick
    int button = 0;
    bool operator==(const JoystickButtonName&) const = default;
};

// Nothing when the text is not such a name or the numbers are out of range.
std::optional<JoystickButtonName> ParseJoystickButtonName(std::string_view name);

}  // namespace lintas
