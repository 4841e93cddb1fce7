// Binding labels; see binding_label.h.
#include "menu/binding_label.h"

#include <array>
#include <utility>

#include <fmt/format.h>

namespace lintas {
namespace {

// Turns an input binding into the short Indonesian text of the controls pages. BindingLabel picks
// the form by the binding's kind and leaves keys, pad buttons and pad axes to helpers with fixed
// tables. Keys are searched by KeyCode, while the pad tables are indexed by code, so the order of
// their entries matters; a code outside them reads "?".
std::string KeyLabel(KeyCode key) {
    static constexpr std::array<std::pair<KeyCode, const char*>, 14> kNames{{
        {KeyCode::UpArrow, "Panah atas"},
        {KeyCode::DownArrow, "Panah bawah"},
        {KeyCode::LeftArrow, "Panah kiri"},
        {KeyCode::RightArrow, "Panah kanan"},
        {KeyCode::Space, "Spasi"},
        {KeyCode::Return, "Enter"},
        {KeyCode::LeftShift, "Shift kiri"},
        {KeyCode::RightShift, "Shift kanan"},
        {KeyCode::LeftControl, "Ctrl kiri"},
        {KeyCode::RightControl, "Ctrl kanan"},
        {KeyCode::LeftAlt, "Alt kiri"},
        {KeyCode::RightAlt, "Alt kanan"},
        {KeyCode::PageUp, "Page Up"},
        {KeyCode::PageDown, "Page Down"},
    }};
    for (const auto& [code, name] : kNames)
        if (code == key) return name;
    // Keys not in the table take KeyName's text, so "Alpha7" reads "7".
    std::string_view name = KeyName(key);
    if (name.starts_with("Alpha")) name.remove_prefix(5);  // the digit keys
    return std::string(name);
}

std::string PadButtonLabel(int button) {
    // The index is the button code: 0 is A, 3 is Y, 20 is Touchpad. If kPadButtonCount grows the
    // list must too, as missing entries would be null and cannot become a string.
    static constexpr std::array<const char*, kPadButtonCount> kNames{
        "A",       "B",    "X",  "Y",  "Back",   "Guide",   "Start",
        "L3",      "R3",   "LB", "RB", "D atas", "D bawah", "D kiri",
        "D kanan", "Misc", "P1", "P2", "P3",     "P4",      "Touchpad"};
    return button >= 0 && button < kPadButtonCount ? kNames[static_cast<size_t>(button)] : "?";
}

std::string PadAxisLabel(int axis) {
    static constexpr std::array<const char*, kPadAxisCount> kNames{"LX", "LY", "RX",
                                                                   "RY", "LT", "RT"};
    return axis >= 0 && axis < kPadAxisCount ? kNames[static_cast<size_t>(axis)] : "?";
}

std::string RangeMark(AxisRange range) {
    return range == AxisRange::Positive ? "+" : range == AxisRange::Negative ? "-" : "";
}

}  // namespace

std::string BindingLabel(const InputBinding& b) {
    // Only the axis cases below append this.
    const std::string inverted = b.inverted ? " (balik)" : "";
    switch (b.kind) {
        case BindingKind::None:
            return "-";
        case BindingKind::Key:
            return KeyLabel(b.key);
        case BindingKind::JoystickButton:
            // Joystick 0 is left unnamed: button 3 reads "Tombol 3" there, but "Joy 2 tombol 3" on
            // joystick 2.
            return b.joystickButton.joystick == 0
                       ? fmt::format("Tombol {}", b.joystickButton.button)
                       : fmt::format("Joy {} tombol {}", b.joystickButton.joystick,
                                     b.joystickButton.button);
        case BindingKind::PadButton:
            return "Pad " + PadButtonLabel(b.code);
        case BindingKind::PadAxis: {
            // Triggers only travel one way: their "+" says nothing.
            const bool trigger = b.code >= 4;
            // Code 0 with Negative gives "Pad LX-"; code 4 gives "Pad LT" whatever its range. The
            // trigger test relies on LT and RT being entries 4 and 5 in PadAxisLabel.
            return fmt::format("Pad {}{}{}", PadAxisLabel(b.code),
                               trigger ? "" : RangeMark(b.range), inverted);
        }
        case BindingKind::JoystickAxis:
            // A pedal gets its own word and no sign, while axis 1 with Positive reads "Roda sumbu
            // 1+".
            return b.range == AxisRange::Pedal
                       ? fmt::format("Roda pedal {}{}", b.code, inverted)
                       : fmt::format("Roda sumbu {}{}{}", b.code, RangeMark(b.range), inverted);
    }
    return "-";
}

}  // namespace lintas
