// Light registry and the choice of the sun.
#include "platform/render/light.h"

#include <algorithm>

#include "platform/render/render_lists.h"
#include "platform/render/render_settings.h"

namespace lintas {

// Keeps one process-wide list of enabled lights, from which the sun is chosen. Lights add
// themselves when enabled and drop out when disabled or destroyed, since the list holds plain
// pointers and owns nothing.
std::vector<Light*>& RenderLists::lights() {
    static std::vector<Light*> list;
    return list;
}

namespace {

void Forget(Light* light) {
    auto& list = RenderLists::lights();
    list.erase(std::remove(list.begin(), list.end(), light), list.end());
}

}  // namespace

Light::~Light() {
    Forget(this);
}

void Light::OnEnable() {
    auto& list = RenderLists::lights();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() {
    Forget(this);
}

const std::vector<Light*>& Light::allLights() {
    return RenderLists::lights();
}

Light* Light::sun() {
    // An explicit sun wins only while active. Otherwise the brightest directional light is taken,
    // and on equal intensity the one enabled first.
    if (Light* chosen = RenderSettings::sun(); chosen && chosen->isActiveAndEnabled())
        return chosen;
    Light* best = nullptr;
    for (Light* light : RenderLists::lights())
        if (light->lightType() == LightType::kDirectional &&
            (!best || light->intensity() > best->intensity()))
            best = light;
    return best;
}

}  // namespace lintas
