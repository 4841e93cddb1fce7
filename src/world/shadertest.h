// Shadertest: switches its renderer's material between two shaders each time the "Jump"
// button (the hand brake) goes down: the terminals' signs light up and go dark with it.
// `StroboMaterial` is carried for the scenes that set it; nothing reads it.
// Depends on core, input and render (MeshRenderer, Shader).
#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace lintas {

class Shadertest final : public Component {
public:
    std::shared_ptr<Material> StroboMaterial;
    std::shared_ptr<Shader> shader1;
    std::shared_ptr<Shader> shader2;
    Ref<MeshRenderer> rend;

    void Start() override;
    void Update() override;

private:
    bool JumpWentDown();
    bool jumpHeld_ = false;
};

}  // namespace lintas
