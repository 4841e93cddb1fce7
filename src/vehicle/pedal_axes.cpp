// PedalAxes: registration and the per-frame mirror.
#include "vehicle/pedal_axes.h"

#include "platform/input/touch_input.h"

namespace lintas {

void PedalAxes::OnEnable() {
    for (const std::string& name : axisNames) {
        // An axis that already exists is not taken into owned_, so this component neither writes
        // to it nor removes it.
        if (VirtualInput::AxisExists(name)) continue;
        auto axis = std::make_shared<VirtualAxis>(name);
        VirtualInput::RegisterVirtualAxis(axis);
        owned_.push_back(axis);
    }
}

void PedalAxes::OnDisable() {
    // If another axis has since been registered under the name, it stays; only this component's
    // own is removed.
    for (const auto& axis : owned_)
        if (VirtualInput::VirtualAxisReference(axis->name()) == axis)
            VirtualInput::UnRegisterVirtualAxis(axis->name());
    owned_.clear();
}

void PedalAxes::Update() {
    for (const auto& axis : owned_) axis->Update(TouchInput::GetAxis(axis->name()));
}

}  // namespace lintas
