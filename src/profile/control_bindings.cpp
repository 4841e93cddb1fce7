// The player's bindings in the profile; see control_bindings.h.
#include "profile/control_bindings.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/input/input_map.h"
#include "platform/prefs/player_prefs.h"

namespace lintas::controls {
namespace {

// Moves bindings between the profile's text and the input map. StoredBindings starts from the
// defaults and overlays the slots that parse; Load and RestoreDefaults pass its result to Apply,
// and Bind changes one slot, saves the joined text and applies it. This separator is used for both
// splitting and joining, so changing it would make saved values fail the slot count check.
constexpr char kSlotSeparator = '|';

InputBinding Parsed(std::string_view text) {
    if (auto binding = ParseBinding(text)) return *binding;
    Log::Error(fmt::format("Control default \"{}\" is not a binding", text));
    return {};
}

// Keeps empty pieces, so "a||b" gives three parts and an empty text gives one. The parts are views
// into the argument's characters, which must outlive them.
std::vector<std::string_view> SplitSlots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t bar = text.find(kSlotSeparator);
        parts.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return parts;
        text.remove_prefix(bar + 1);
    }
}

// Expects at least kSlotCount bindings, as it indexes without a check. Each slot carries the
// default next to the current binding.
void Apply(const Action& action, const std::vector<InputBinding>& bound) {
    std::vector<InputSlot> slots;
    for (int slot = 0; slot < kSlotCount; ++slot)
        slots.push_back({bound[static_cast<size_t>(slot)], DefaultBinding(action, slot)});
    InputMap::SetAction(action.id, std::move(slots));
}

// Axes refer to actions by id, so an id renamed in the action table must be renamed here too.
void ApplyAxes() {
    InputMap::SetAxes({{"Horizontal", "SteerLeft", "SteerRight", ""},
                       {"Vertical", "Brake", "Throttle", "Clutch"},
                       {"Jump", "", "HandBrake", ""}});
}

}  // namespace

// Changing the prefix or an action's id would orphan the player's saved bindings.
std::string PrefKey(std::string_view id) {
    return fmt::format("Control{}", id);
}

InputBinding DefaultBinding(const Action& action, int slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    return Parsed(action.defaults[slot]);
}

std::vector<InputBinding> StoredBindings(const Action& action) {
    std::vector<InputBinding> bindings;
    for (int slot = 0; slot < kSlotCount; ++slot) bindings.push_back(DefaultBinding(action, slot));
    const std::string key = PrefKey(action.id);
    if (!PlayerPrefs::HasKey(key)) return bindings;
    const std::string stored = PlayerPrefs::GetString(key);
    const std::vector<std::string_view> parts = SplitSlots(stored);
    // A wrong count rejects the whole value, since it is unclear which part belongs to which slot.
    if (parts.size() != static_cast<size_t>(kSlotCount)) {
        Log::Warning(
            fmt::format("Stored controls \"{}\" = \"{}\" are not {} bindings; the "
                        "defaults serve",
                        key, stored, kSlotCount));
        return bindings;
    }
    for (size_t slot = 0; slot < parts.size(); ++slot) {
        // One unreadable part costs only its own slot; the others keep their stored bindings.
        if (auto binding = ParseBinding(parts[slot]))
            bindings[slot] = *binding;
        else
            Log::Warning(
                fmt::format("Stored control \"{}\" slot {}: \"{}\" is not a binding; "
                            "the default serves",
                            key, slot + 1, parts[slot]));
    }
    return bindings;
}

void Load() {
    for (const Action& action : Actions()) Apply(action, StoredBindings(action));
    ApplyAxes();
}

// Rewrites all slots, so after one change the other slots' current defaults are stored as well and
// no longer follow the action table.
void Bind(const Action& action, int slot, const InputBinding& binding) {
    if (slot < 0 || slot >= kSlotCount) return;
    std::vector<InputBinding> bindings = StoredBindings(action);
    bindings[static_cast<size_t>(slot)] = binding;
    std::string text;
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (i > 0) text += kSlotSeparator;
        text += FormatBinding(bindings[i]);
    }
    PlayerPrefs::SetString(PrefKey(action.id), text);
    Apply(action, bindings);
}

void RestoreDefaults() {
    for (const Action& action : Actions()) {
        // Must come before StoredBindings, which would otherwise read the old value back.
        PlayerPrefs::DeleteKey(PrefKey(action.id));
        Apply(action, StoredBindings(action));
    }
}

}  // namespace lintas::controls
