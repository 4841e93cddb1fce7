// Hands the scene's sky to RenderSettings; a material that is not a sky shader is refused.
#include "platform/render/skybox.h"

#include "platform/core/log.h"
#include "platform/render/render_settings.h"

namespace lintas {

void Skybox::OnEnable() {
    if (material && !material->shader()->isSky()) {
        Log::Warning("Skybox on " + name() + ": " + material->name() + " is not a sky material");
        return;
    }
    RenderSettings::SetSkybox(material);
}

}  // namespace lintas
