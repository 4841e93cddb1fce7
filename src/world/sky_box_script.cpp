// SkyBoxScript: puts the chosen sky up.
#include "world/sky_box_script.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/render/render_settings.h"

namespace lintas {

std::shared_ptr<Material> SkyBoxScript::Sky(int index) const {
    const std::shared_ptr<Material>* skies[] = {&skyOne,  &skyTwo, &skyThree, &skyFour,
                                                &skyFive, &skySix, &skySeven};
    // The check must precede the array access: slots count from 1, so index 7 reads element 6.
    if (index < 1 || index > 7) return nullptr;
    return *skies[index - 1];
}

void SkyBoxScript::Start() {
    std::shared_ptr<Material> sky = Sky(skyIndex);
    // Null covers both a number out of range and an empty slot, so neither replaces the current
    // sky.
    if (!sky) {
        Log::Warning(fmt::format("Sky \"{}\": no sky number {} of 1 to 7; the sky stays as it is",
                                 name(), skyIndex));
        return;
    }
    RenderSettings::SetSkybox(std::move(sky));
}

}  // namespace lintas
