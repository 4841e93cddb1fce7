// See input_system.h.
#include "platform/input/input_system.h"

#include "platform/input/input.h"
#include "platform/input/input_map.h"
#include "platform/input/virtual_input.h"

namespace lintas {

InputSystem::InputSystem(World& world, InputBackend& backend) : world_(world), backend_(backend) {
    world_.AddSystem(*this);
    Input::SetState(&backend_.state());
}

InputSystem::~InputSystem() {
    world_.RemoveSystem(*this);
    Input::SetState(nullptr);
}

void InputSystem::FrameBegin() {
    // The clock has not advanced yet: this frame starts where the last one ended.
    backend_.BeginFrame(Time::unscaledTime(), Time::unscaledDeltaTime());
    Input::SetState(&backend_.state());
    VirtualInput::BeginFrame();
    InputMap::FeedAxes(backend_.state());
}

}  // namespace lintas
