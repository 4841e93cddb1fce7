// Shadertest: the shader swap on "Jump".
#include "world/shadertest.h"

#include "platform/input/virtual_input.h"

namespace lintas {

void Shadertest::Start() { rend = GetComponent<MeshRenderer>(); }

// "Jump" is the hand brake's axis, whichever control feeds it; it goes down when it passes
// half way from below.
bool Shadertest::JumpWentDown() {
    const bool held = VirtualInput::AxisExists("Jump") && VirtualInput::GetAxis("Jump") > 0.5f;
    const bool wentDown = held && !jumpHeld_;
    jumpHeld_ = held;
    return wentDown;
}

void Shadertest::Update() {
    if (!JumpWentDown() || !rend) return;
    const std::shared_ptr<Material> material = rend->material();
    if (!material) return;
    const std::shared_ptr<Shader>& next = material->shader() == shader1 ? shader2 : shader1;
    if (next) material->SetShader(next);
}

}  // namespace lintas
