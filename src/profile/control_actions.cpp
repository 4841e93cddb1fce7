// The action list; see control_actions.h.
#include "profile/control_actions.h"

#include <algorithm>
#include <array>

namespace lintas::controls {
namespace {

// clang-format off
// The page lists them in this order. Joystick buttons are numbered as SDL reports them.
constexpr std::array<Action, 24> kActions{{
    {"SteerLeft",      "Setir kiri",    {"key LeftArrow", "key A", "pad leftx- dead 0.10"}},
    {"SteerRight",     "Setir kanan",   {"key RightArrow", "key D", "pad leftx+ dead 0.10"}},
    {"Throttle",       "Gas",           {"key UpArrow", "key W", "pad righttrigger+ dead 0.05"}},
    {"Brake",          "Rem",           {"key DownArrow", "key S", "pad lefttrigger+ dead 0.05"}},
    {"Clutch",         "Kopling",       {"", "", ""}},
    {"HandBrake",      "Rem tangan",    {"key Space", "", "pad a"}},
    {"DriveReverse",   "Maju / mundur", {"key R", "", ""}},
    {"ParkingBrake",   "Rem parkir",    {"key P", "", ""}},
    {"Headlights",     "Lampu utama",   {"key L", "", "joystick button 3"}},
    {"HighBeam",       "Lampu jauh",    {"key K", "", "joystick button 9"}},
    {"IndicatorLeft",  "Sein kiri",     {"key Q", "", "joystick button 4"}},
    {"IndicatorRight", "Sein kanan",    {"key E", "", "joystick button 5"}},
    {"Hazard",         "Hazard",        {"key X", "", "joystick button 2"}},
    {"Strobe",         "Strobo",        {"key B", "", ""}},
    {"Wipers",         "Wiper",         {"key I", "", "joystick button 6"}},
    {"DoorLeft",       "Pintu kiri",    {"key F1", "", "joystick button 1"}},
    {"DoorRight",      "Pintu kanan",   {"key F2", "", ""}},
    {"DoorUpper",      "Pintu atas",    {"key F3", "", ""}},
    {"DoorLower",      "Pintu bawah",   {"key F4", "", ""}},
    {"CabGps",         "Layar GPS",     {"key G", "", ""}},
    {"Cab360",         "Layar 360",     {"key H", "", ""}},
    {"Camera",         "Kamera",        {"key C", "joystick 2 button 7", "joystick 1 button 10"}},
    {"Map",            "Peta",          {"key M", "", ""}},
    {"Recover",        "Derek",         {"key T", "", ""}},
}};
// clang-format on

}  // namespace

// Hands out a view of the constant table without copying it. The table has static storage, so the
// span and the references taken from it stay valid for the whole run. Iteration follows the
// table's order, which is also the page's order, so moving a row moves its line on the page.
std::span<const Action> Actions() {
    return kActions;
}

// Exact, case-sensitive lookup: "Brake" matches the fourth row, while "brake" matches none.
const Action* FindAction(std::string_view id) {
    // A linear scan is enough for 24 rows. Ids should stay unique, because the first match wins
    // and a later duplicate could not be reached.
    const auto it = std::find_if(kActions.begin(), kActions.end(),
                                 [id](const Action& a) { return a.id == id; });
    // Turns the iterator into a plain pointer into the static table: the caller must not free it,
    // may keep it, and has to test for null when the id is unknown.
    return it == kActions.end() ? nullptr : &*it;
}

}  // namespace lintas::controls
