// KeyCode: the keys the game and the console name, independent of SDL, with their names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lintas {

// clang-format off
enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Insert, Delete, Home, End, PageUp, PageDown,
    Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "C", "Space", "UpArrow", "Alpha1"...; letters also in lower case. "None" for Count.
std::string_view KeyName(KeyCode key);
// Case-insensitive; nothing for an unknown name.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace lintas
