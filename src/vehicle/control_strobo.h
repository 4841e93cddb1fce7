// ControlStrobo: runs its lamp's StroboLamp only while the lamp wears the strobe-on material,
// told apart by that material's shader, so swapping the glass is all the strobe switch does.
// Depends on core, render and strobo_lamp.h.
#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/render/shader.h"

namespace lintas {

class MeshRenderer;
class StroboLamp;

class ControlStrobo final : public Component {
public:
    Ref<MeshRenderer> rend;
    std::shared_ptr<Shader> shader1;
    Ref<StroboLamp> sapi;

    void Start() override;
    void Update() override;
};

}  // namespace lintas
