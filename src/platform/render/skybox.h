// Skybox: names the scene's sky material in scene data; it becomes RenderSettings' sky when
// its object comes alive (a terrain scene loaded later brings its own). Game code changes
// the sky through RenderSettings::SetSkybox. Depends on core (Component) and material.h.
#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/render/material.h"

namespace lintas {

class Skybox final : public Component {
public:
    void OnEnable() override;

    std::shared_ptr<Material> material;
};

}  // namespace lintas
