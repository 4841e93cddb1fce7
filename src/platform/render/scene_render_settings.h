// SceneRenderSettings: the look of a scene written in its file — ambient light, fog and which
// light is the sun — applied to RenderSettings when the scene's object wakes (a terrain scene
// loaded later takes over the look). The sky has its own component (skybox.h).
// Depends on core (Component) and render_settings.h.
#pragma once

#include <memory>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace lintas {

class SceneRenderSettings final : public Component {
public:
    void OnEnable() override { Apply(); }
    void Apply();

    Color ambientLight{0.21f, 0.23f, 0.26f, 1.f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::kExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    Ref<Light> sun;
};

}  // namespace lintas
