// The action list and its profile keys; see control_bindings.h.
#include "profile/control_bindings.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/input/input_map.h"
#include "platform/prefs/player_prefs.h"

namespace lintas::controls {
namespace {

constexpr char kSlotSeparator = '|';

// clang-format off
// The page lists them in this order. Joystick buttons are numbered as SDL reports them.
constexpr std::array<Action, 24> kActions{{
    {"SteerLeft",      "Setir kiri",    true,  {"key LeftArrow", "key A", "pad leftx- dead 0.10"}},
    {"SteerRight",     "Setir kanan",   true,  {"key RightArrow", "key D", "pad leftx+ dead 0.10"}},
    {"Throttle",       "Gas",           true,  {"key UpArrow", "key W", "pad righttrigger+ dead 0.05"}},
    {"Brake",          "Rem",           true,  {"key DownArrow", "key S", "pad lefttrigger+ dead 0.05"}},
    {"Clutch",         "Kopling",       true,  {"", "", ""}},
    {"HandBrake",      "Rem tangan",    true,  {"key Space", "", "pad a"}},
    {"DriveReverse",   "Maju / mundur", false, {"key R", "", ""}},
    {"ParkingBrake",   "Rem parkir",    false, {"key P", "", ""}},
    {"Headlights",     "Lampu utama",   false, {"key L", "", "joystick button 3"}},
    {"HighBeam",       "Lampu jauh",    false, {"key K", "", "joystick button 9"}},
    {"IndicatorLeft",  "Sein kiri",     false, {"key Q", "", "joystick button 4"}},
    {"IndicatorRight", "Sein kanan",    false, {"key E", "", "joystick button 5"}},
    {"Hazard",         "Hazard",        false, {"key X", "", "joystick button 2"}},
    {"Strobe",         "Strobo",        false, {"key B", "", ""}},
    {"Wipers",         "Wiper",         false, {"key I", "", "joystick button 6"}},
    {"DoorLeft",       "Pintu kiri",    false, {"key F1", "", "joystick button 10"}},
    {"DoorRight",      "Pintu kanan",   false, {"key F2", "", ""}},
    {"DoorUpper",      "Pintu atas",    false, {"key F3", "", ""}},
    {"DoorLower",      "Pintu bawah",   false, {"key F4", "", ""}},
    {"CabGps",         "Layar GPS",     false, {"key G", "", ""}},
    {"Cab360",         "Layar 360",     false, {"key H", "", ""}},
    {"Camera",         "Kamera",        false, {"key C", "joystick 2 button 7", "joystick 1 button 10"}},
    {"Map",            "Peta",          false, {"key M", "", ""}},
    {"Recover",        "Derek",         false, {"key T", "", ""}},
}};
// clang-format on

InputBinding Parsed(std::string_view text) {
    if (auto binding = ParseBinding(text)) return *binding;
    Log::Error(fmt::format("Control default \"{}\" is not a binding", text));
    return {};
}

std::vector<std::string_view> SplitSlots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t bar = text.find(kSlotSeparator);
        parts.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos) return parts;
        text.remove_prefix(bar + 1);
    }
}

void Apply(const Action& action, const std::vector<InputBinding>& bound) {
    std::vector<InputSlot> slots;
    for (int slot = 0; slot < kSlotCount; ++slot)
        slots.push_back({bound[static_cast<size_t>(slot)], DefaultBinding(action, slot)});
    InputMap::SetAction(action.id, std::move(slots));
}

void ApplyAxes() {
    InputMap::SetAxes({{"Horizontal", "SteerLeft", "SteerRight", ""},
                       {"Vertical", "Brake", "Throttle", "Clutch"},
                       {"Jump", "", "HandBrake", ""}});
}

}  // namespace

std::span<const Action> Actions() {
    return kActions;
}

const Action* FindAction(std::string_view id) {
    const auto it = std::find_if(kActions.begin(), kActions.end(),
                                 [id](const Action& a) { return a.id == id; });
    return it == kActions.end() ? nullptr : &*it;
}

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
    if (parts.size() != static_cast<size_t>(kSlotCount)) {
        Log::Warning(fmt::format("Stored controls \"{}\" = \"{}\" are not {} bindings; the "
                                 "defaults serve",
                                 key, stored, kSlotCount));
        return bindings;
    }
    for (size_t slot = 0; slot < parts.size(); ++slot) {
        if (auto binding = ParseBinding(parts[slot]))
            bindings[slot] = *binding;
        else
            Log::Warning(fmt::format("Stored control \"{}\" slot {}: \"{}\" is not a binding; "
                                     "the default serves",
                                     key, slot + 1, parts[slot]));
    }
    return bindings;
}

void Load() {
    for (const Action& action : kActions) Apply(action, StoredBindings(action));
    ApplyAxes();
}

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
    for (const Action& action : kActions) {
        PlayerPrefs::DeleteKey(PrefKey(action.id));
        Apply(action, StoredBindings(action));
    }
}

}  // namespace lintas::controls
