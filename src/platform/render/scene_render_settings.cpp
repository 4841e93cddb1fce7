// Copies a scene's declared look into RenderSettings.
#include "platform/render/scene_render_settings.h"

namespace lintas {

// Overwrites ambient light, all fog values and the sun in RenderSettings, even with defaults; the
// skybox is untouched, and later field changes need another call.
void SceneRenderSettings::Apply() {
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetSun(sun.get());
}

}  // namespace lintas
