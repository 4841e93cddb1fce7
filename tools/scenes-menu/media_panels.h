// The contents of the menu's MP3, Video and Gallery panels: the music and video players with
// their folder browsers, spectrum bars and volume sliders, and the album viewer with the
// picture grid, the two screenshot buttons, the shot's decoration and the flash; and the
// garage's web livery row (address field, paste, load and search buttons). They are
// added to the layout description before it is built, as ready scene objects (the "object"
// item) and as components on the panels. Depends on nlohmann-json and content's layout parts.
#pragma once

#include <nlohmann/json.hpp>

namespace lintas::menugen {

// The description with the media panels filled in; panels it does not hold are left alone.
nlohmann::json WithMediaPanels(const nlohmann::json& description);

}  // namespace lintas::menugen
