// The menu's fixed frame rate and quality level.
#include "menu/menu_display.h"

#include "platform/core/world.h"
#include "platform/render/render_settings.h"

namespace lintas {
namespace {

constexpr int kMenuFrameRate = 60;
constexpr int kMenuQualityLevel = 2;

}  // namespace

void ApplyMenuDisplaySettings() {
    Time::SetTargetFrameRate(kMenuFrameRate);
    QualitySettings::SetQualityLevel(kMenuQualityLevel);
}

}  // namespace lintas
