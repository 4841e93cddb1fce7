// Ownership is taken afresh every frame: scenes come and go, and with them the controls that
// register these axes.
#include "app/pedal_bridge.h"

#include <array>

#include "platform/input/touch_input.h"

namespace lintas {
namespace {

constexpr std::array<std::string_view, 2> kBridgedAxes = {"Vertical", "Jump"};

}  // namespace

PedalBridge::PedalBridge(World& world) : world_(world) {
    world_.AddSystem(*this);
}

PedalBridge::~PedalBridge() {
    world_.RemoveSystem(*this);
    FrameEnd();
}

void PedalBridge::FrameBegin() {
    for (std::string_view name : kBridgedAxes) {
        if (VirtualInput::AxisExists(name)) continue;
        auto axis = std::make_shared<VirtualAxis>(std::string(name));
        VirtualInput::RegisterVirtualAxis(axis);
        axis->Update(TouchInput::GetAxis(name));
        owned_.push_back(std::move(axis));
    }
}

void PedalBridge::FrameEnd() {
    for (const auto& axis : owned_)
        if (VirtualInput::VirtualAxisReference(axis->name()) == axis)
            VirtualInput::UnRegisterVirtualAxis(axis->name());
    owned_.clear();
}

}  // namespace lintas
