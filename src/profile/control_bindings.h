// The player's bindings of the game's controls (control_actions.h) in the profile, one key
// per action ("ControlThrottle" =
// "key UpArrow|key W|pad righttrigger+ dead 0.10"). Loading puts them into the input map,
// with the axes the vehicle reads made of them. A stored value that does not read as
// bindings is logged and the defaults serve; it stays stored until the player binds anew.
// Depends on prefs, the input map and the action list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_binding.h"
#include "profile/control_actions.h"

namespace lintas::controls {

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
