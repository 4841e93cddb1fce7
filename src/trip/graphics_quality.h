// The graphics quality presets the "Graphic" setting picks from, kept in a file of its own
// because the render module's headers cannot meet the UI's. Depends on render settings.
#pragma once

namespace lintas {

void ApplyQualityLevel(int level);

}  // namespace lintas
