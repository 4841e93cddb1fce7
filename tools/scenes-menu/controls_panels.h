// The settings' controls pages, added to the menu's layout description before it is built:
// the "Kontrol" button on the settings panel, the controls page (a row per action of the
// game's controls with its three binding slots, the defaults button, the way on to the
// wheel) and the wheel set-up page (live axis bars, and axis, invert and dead zone for
// steering, throttle, brake and clutch). Depends on nlohmann-json and the action list.
#pragma once

#include <nlohmann/json.hpp>

namespace lintas::menugen {

// The description with both pages and the settings' button to them.
nlohmann::json WithControlsPanels(const nlohmann::json& description);

}  // namespace lintas::menugen
