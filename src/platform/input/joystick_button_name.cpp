// See joystick_button_name.h.
#include "platform/input/joystick_button_name.h"

#include <charconv>

namespace lintas {
namespace {

bool ConsumeWord(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

// Reads a leading integer and leaves `text` untouched on failure. Overflow counts as failure; a
// minus sign is accepted, so callers check the range.
std::optional<int> ConsumeNumber(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

}  // namespace

std::optional<JoystickButtonName> ParseJoystickButtonName(std::string_view text) {
    JoystickButtonName name;
    if (!ConsumeWord(text, "joystick ")) return std::nullopt;
    // For "joystick 2 button 7" the text here is "2 button 7", so the number is read first and the
    // next word needs its leading space.
    if (!ConsumeWord(text, "button ")) {
        const auto joystick = ConsumeNumber(text);
        if (!joystick || *joystick < 1 || *joystick > kMaxJoysticks) return std::nullopt;
        name.joystick = *joystick;
        if (!ConsumeWord(text, " button ")) return std::nullopt;
    }
    const auto button = ConsumeNumber(text);
    // Text left after the number rejects the name, so "joystick button 7x" yields nothing.
    if (!button || *button < 0 || *button >= kMaxJoystickButtons || !text.empty())
        return std::nullopt;
    name.button = *button;
    return name;
}

}  // namespace lintas
