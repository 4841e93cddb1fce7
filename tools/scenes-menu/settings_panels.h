// The settings panel's additions to the layout description: a ChoiceRow for each row of
// choices (steering, graphics, traffic, day or night), so the stored choice is lit, and the
// "Suara & Layar" page (CanvasSuaraLayar) with the master, music and effects volume sliders,
// window or full screen, the resolution and vsync, opened from a button on the panel.
// Depends on nlohmann-json and content's layout parts.
#pragma once

#include <nlohmann/json.hpp>

namespace lintas::menugen {

// The description with the settings additions; a description without CanvasSettings is
// returned as it was.
nlohmann::json WithSettingsPanels(const nlohmann::json& description);

}  // namespace lintas::menugen
