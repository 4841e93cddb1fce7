// The game's controls: every action the player can bind (driving, cab switches, views), its
// label on the controls page and its default bindings in text form (the keys and pad buttons
// the game has always had), in the order the page lists them. Plain data, so the menu's
// generator lays the page out from the same list. Depends on the standard library only.
#pragma once

#include <span>
#include <string_view>

namespace lintas::controls {

// Each action has this many slots: the page's columns.
inline constexpr int kSlotCount = 3;
// The wheel set-up page's axes go into the last one.
inline constexpr int kWheelSlot = 2;

struct Action {
    std::string_view id;     // "Throttle"; the input map's name and the profile key's tail
    std::string_view label;  // "Gas", as the page shows it
    std::string_view defaults[kSlotCount];
};

[[nodiscard]] std::span<const Action> Actions();
[[nodiscard]] const Action* FindAction(std::string_view id);

}  // namespace lintas::controls
