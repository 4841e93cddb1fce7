// SiangMalam: applies the stored day/night choice ("daynight": 1 is night) in the driving
// scene. At night the sky is the night sky, every directional light (the terrain scenes' suns)
// stands low, dim and blue, and the ambient light and fog are dark, so only lamps light the
// road. Terrain scenes bring their own sun and sky as they stream in, so the look is checked
// every frame and re-applied to what is new. By day it does nothing. Depends on core, prefs
// and render.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace lintas {

class SiangMalam final : public Component {
public:
    std::shared_ptr<Material> langitMalam;  // the night sky
    Color warnaBulan{0.45f, 0.55f, 0.85f, 1.f};  // moonlight
    float terangBulan = 0.12f;
    float tinggiBulan = 12.f;  // degrees above the horizon
    Color ambientMalam{0.035f, 0.045f, 0.075f, 1.f};
    Color kabutMalam{0.02f, 0.03f, 0.05f, 1.f};
    bool malam = false;

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
    std::vector<Ref<Light>> dimmed_;
};

}  // namespace lintas
