// InputSystem: joins an input backend to the world's loop. At the start of every frame it
// turns what arrived into this frame's state, makes it the one Input reads, advances the
// virtual buttons and feeds the bound actions into the touch-control axes. Depends on core's world.
#pragma once

#include "platform/core/world.h"
#include "platform/input/input_backend.h"

namespace lintas {

class InputSystem final : public EngineSystem {
public:
    // Joins `world`'s loop until destroyed; the backend must outlive it.
    InputSystem(World& world, InputBackend& backend);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Before every other system's frame begin: the frame reads one consistent input state.
    int order() const override { return -1000; }
    void FrameBegin() override;

private:
    World& world_;
    InputBackend& backend_;
};

}  // namespace lintas
