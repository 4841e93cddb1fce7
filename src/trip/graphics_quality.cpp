// Quality presets through the render module.
#include "trip/graphics_quality.h"

#include "platform/render/render_settings.h"

namespace lintas {

void ApplyQualityLevel(int level) {
    QualitySettings::SetQualityLevel(level);
}

}  // namespace lintas
