// InputBackend: where a frame's input comes from — SDL events on a device, or a script in
// headless runs and tests. The input system starts each frame through it.
#pragma once

#include "platform/input/input_state.h"

namespace lintas {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Turns what arrived since the last frame into this frame's state.
    virtual void BeginFrame(float unscaledTime, float unscaledDeltaTime) = 0;
    [[nodiscard]] virtual const InputState& state() const = 0;
};

}  // namespace lintas
