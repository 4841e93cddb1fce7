// The menu's frame rate and drawing quality, kept in a file of its own because render's
// headers cannot share a file with ui/image.h (both modules name a type Image).
// Depends on nothing; the .cpp uses core's Time and render's QualitySettings.
#pragma once

namespace lintas {

// 60 frames a second at quality level 2, whatever "Graphic" says: the driving scene is what
// applies the player's choice.
void ApplyMenuDisplaySettings();

}  // namespace lintas
