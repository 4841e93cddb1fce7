// The game's controls: every action the player can bind (driving, cab switches, views), its
// label on the controls page, its default bindings (the keys and pad buttons the game has
// always had) and its bindings in the profile, one key per action ("ControlThrottle" =
// "key UpArrow|key W|pad righttrigger+ dead 0.10"). Loading puts them into the input map,
// with the axes the vehicle reads made of them. A stored value that does not read as
// bindings is logged and the defaults serve; it stays stored until the player binds anew.
// Depends on prefs and the input map.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_binding.h"

namespace lintas::controls {

// Each action has this many slots: the page's columns.
inline constexpr int kSlotCount = 3;
// The wheel set-up page's axes go into the last one.
inline constexpr int kWheelSlot = 2;

struct Action {
    std::string_view id;     // "Throttle"; the input map's name and the profile key's tail
    std::string_view label;  // "Gas", as the page shows it
    bool analog;             // an axis the vehicle reads, not a switch
    std::string_view defaults[kSlotCount];
};

[[nodiscard]] std::span<const Action> Actions();
[[nodiscard]] const Action* FindAction(std::string_view id);
[[nodiscard]] std::string PrefKey(std::string_view id);  // "ControlThrottle"

[[nodiscard]] InputBinding DefaultBinding(const Action& action, int slot);
// The stored bindings, the defaults where nothing (readable) is stored.
[[nodiscard]] std::vector<InputBinding> StoredBindings(const Action& action);

// Puts every action from the profile, and the axes, into the input map.
void Load();
// Stores one slot and updates the input map.
void Bind(const Action& action, int slot, const InputBinding& binding);
// Forgets every stored binding: the defaults again.
void RestoreDefaults();

}  // namespace lintas::controls
