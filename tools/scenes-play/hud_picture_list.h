// The pictures the driving scene's HUD shows, listed for the game to pack into the UI's font
// atlas at start: every generated picture ("textures/....png") the layout description names,
// for a button, an icon, the wheel, the gauges or a sprite the trip controller swaps in.
// 3D things name materials, never pictures, so nothing else is caught. Depends on
// nlohmann-json.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lintas::playgen {

// Sorted, each name once.
[[nodiscard]] std::vector<std::string> HudPictures(const nlohmann::json& layout);

}  // namespace lintas::playgen
