// The night look of the driving scene.
#include "trip/siang_malam.h"
#include "trip/siang_malam_types.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_settings.h"
#include "platform/scene/asset_field.h"

namespace lintas {

void SiangMalam::Awake() {
    // The stored choice is read once, here; a change of "daynight" during the trip does not reach
    // this component until another one wakes. A missing key counts as day.
    malam = PlayerPrefs::GetInt("daynight", 0) == 1;
    if (malam) Apply();
}

void SiangMalam::LateUpdate() {
    if (malam) Apply();
}

void SiangMalam::Apply() {
    // The sky is set only when something has replaced it, and with no night sky assigned the
    // current one stays.
    if (langitMalam && RenderSettings::skybox() != langitMalam) RenderSettings::SetSkybox(langitMalam);
    RenderSettings::SetAmbientLight(ambientMalam);
    RenderSettings::SetFogColor(kabutMalam);
    // Only suns not seen before: a streamed-in terrain brings a fresh one at full day strength.
    std::erase_if(dimmed_, [](const Ref<Light>& light) { return !light; });
    for (Light* light : Light::allLights()) {
        if (light->lightType() != LightType::kDirectional) continue;
        // Each sun is treated once, so the search keeps later frames from setting the same light
        // again.
        if (std::find(dimmed_.begin(), dimmed_.end(), light) != dimmed_.end()) continue;
        light->SetColor(warnaBulan);
        light->SetIntensity(terangBulan);
        // Only the pitch is replaced and the heading kept: with the default height, a sun at (50,
        // 30, 0) becomes (12, 30, 0).
        const Vector3 e = light->transform().eulerAngles();
        light->transform().SetEulerAngles({tinggiBulan, e.y, e.z});
        dimmed_.emplace_back(light);
    }
}

void RegisterSiangMalam(TypeRegistry& r) {
    // dimmed_ is left out, being working state that Apply rebuilds by itself.
    r.Register<SiangMalam>("SiangMalam")
        .Field("langitMalam", &SiangMalam::langitMalam)
        .Field("warnaBulan", &SiangMalam::warnaBulan)
        .Field("terangBulan", &SiangMalam::terangBulan)
        .Field("tinggiBulan", &SiangMalam::tinggiBulan)
        .Field("ambientMalam", &SiangMalam::ambientMalam)
        .Field("kabutMalam", &SiangMalam::kabutMalam)
        .Field("malam", &SiangMalam::malam);
}

}  // namespace lintas
