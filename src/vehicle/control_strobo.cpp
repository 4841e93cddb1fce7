// ControlStrobo's check, every frame.
#include "vehicle/control_strobo.h"

#include "platform/render/mesh_renderer.h"
#include "vehicle/strobo_lamp.h"

namespace lintas {

void ControlStrobo::Start() {
    rend = GetComponent<MeshRenderer>();
    sapi = GetComponent<StroboLamp>();
}

void ControlStrobo::Update() {
    if (!rend || !sapi) return;
    const std::shared_ptr<Material> worn = rend->sharedMaterial();
    // A missing material or shader1 counts as off, so two nulls never match as equal shaders.
    const bool strobeOn = worn && shader1 && worn->shader() == shader1;
    // Compared first, so SetEnabled is called only on a change.
    if (sapi->enabled() != strobeOn) sapi->SetEnabled(strobeOn);
}

}  // namespace lintas
