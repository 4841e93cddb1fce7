// PedalBridge: the keyboard and gamepad reach only the touch-control layer, while the vehicle
// input reads its pedal ("Vertical") and hand brake ("Jump") from the virtual layer. When no
// on-screen control has registered those virtual axes, the bridge registers them for the
// frame and copies the touch layer's value (keys, pad, on-screen pedals, autopilot) into them,
// so a desktop run drives from the keyboard. It lets go of them at frame end, so a control
// that arrives with the next scene finds the name free and owns it. Depends on core and input.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/virtual_input.h"

namespace lintas {

class PedalBridge final : public EngineSystem {
public:
    explicit PedalBridge(World& world);
    ~PedalBridge() override;
    PedalBridge(const PedalBridge&) = delete;
    PedalBridge& operator=(const PedalBridge&) = delete;

    // After the input system fed the keyboard and pad, before any component reads the axes.
    int order() const override { return -400; }
    void FrameBegin() override;
    void FrameEnd() override;

private:
    World& world_;
    std::vector<std::shared_ptr<VirtualAxis>> owned_;
};

}  // namespace lintas
